#include "core/TfrmMatrizDialog.h"

#include "core/Help.h"
#include "core/Tags.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmMatrizDialog::TfrmMatrizDialog(QWidget* parent, int tag) : TfrmPrincipal(parent, tag)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("pnBody"));
    layout->addWidget(m_body, 1);

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("pnBottom"));
    m_bottom->setFixedHeight(36);
    auto* buttons = new QHBoxLayout(m_bottom);
    buttons->setContentsMargins(8, 4, 8, 4);
    btnSalvar = Named(new QPushButton(QStringLiteral("&Salvar"), m_bottom), "btnSalvar");
    btnSalvar->setDefault(true);
    btnCancelar = Named(new QPushButton(QStringLiteral("&Cancelar"), m_bottom), "btnCancelar");
    btnHelp = Named(new QToolButton(m_bottom), "btnHelp");
    btnHelp->setAutoRaise(true);
    btnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btnHelp->setToolTip(QStringLiteral("Ajuda"));
    buttons->addStretch(1);
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnCancelar);
    buttons->addSpacing(12);
    buttons->addWidget(btnHelp);
    layout->addWidget(m_bottom);

    connect(btnSalvar, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(btnHelp, &QToolButton::clicked, this, [this] { btnHelpClick(); });
}

void TfrmMatrizDialog::btnHelpClick()
{
    ShowHelp();
}

bool TfrmMatrizDialog::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(mrCancel);
        return true;
    }
    return false;
}
