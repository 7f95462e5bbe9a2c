/*
 * Shows usage tips from a text file in a small window that stays on top and frees itself when
 * closed. Open is the way in: it builds the window, loads the list, picks a random tip and shows
 * the window without blocking. The two step buttons go through ShowTipAt, which keeps m_index
 * inside the list. The "SHOW_TIPS" setting is read into the check box on construction and written
 * back on closing.
 */
#include "viewer/TfrmTips.h"

#include "core/AppError.h"
#include "core/CLLang.h"
#include "core/CentreOnScreen.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "core/TextCodec.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QVBoxLayout>

TfrmTips::TfrmTips(QWidget* parent) : TfrmPrincipal(parent, 1500)
{
    setObjectName(QStringLiteral("frmTips"));
    setWindowTitle(QStringLiteral("Dicas de utilização"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    SetPlacementEnabled(false);
    // Colour 15593969 (0x00BBGGRR).
    setAutoFillBackground(true);
    QPalette background = palette();
    // 15593969 is 0xEDF1F1: blue ED, green F1, red F1 from the high byte down. QColor takes red
    // first, hence the reversed order.
    background.setColor(QPalette::Window, QColor(0xF1, 0xF1, 0xED));
    setPalette(background);
    resize(460, 230);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    imgDica = Named(new QLabel(this), "imgDica");
    imgDica->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    imgDica->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    lbTitulo = Named(new QLabel(QStringLiteral("Você sabia?"), this), "lbTitulo", 6);
    QFont bold = lbTitulo->font();
    bold.setBold(true);
    lbTitulo->setFont(bold);
    lbTexto = Named(new QLabel(this), "lbTexto");
    lbTexto->setWordWrap(true);
    lbTexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texts->addWidget(lbTitulo);
    texts->addWidget(lbTexto, 1);
    top->addWidget(imgDica);
    top->addLayout(texts, 1);
    layout->addLayout(top, 1);

    ckbShow = Named(new QCheckBox(QStringLiteral("Exibir esta janela na próxima vez que o Pictrova for iniciado"), this),
                    "ckbShow", 2);
    layout->addWidget(ckbShow);
    auto* buttons = new QHBoxLayout;
    btnAnterior = Named(new QPushButton(QStringLiteral("&Anterior"), this), "btnAnterior", 3);
    btnProxima = Named(new QPushButton(QStringLiteral("&Próxima"), this), "btnProxima", 4);
    btnFechar = Named(new QPushButton(QStringLiteral("&Fechar"), this), "btnFechar", 5);
    btnFechar->setFont(bold);
    buttons->addStretch(1);
    buttons->addWidget(btnAnterior);
    buttons->addWidget(btnProxima);
    buttons->addWidget(btnFechar);
    layout->addLayout(buttons);

    connect(btnAnterior, &QPushButton::clicked, this, [this] { ShowTipAt(m_index - 1); });
    connect(btnProxima, &QPushButton::clicked, this, [this] { ShowTipAt(m_index + 1); });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);

    // A setting that cannot be read or converted leaves the box unticked and does not stop the
    // window from opening.
    try {
        ckbShow->setChecked(StrToBoolText(ReadSysConfig(QStringLiteral("SHOW_TIPS"))));
    } catch (const AppError&) {
    }
}

TfrmTips* TfrmTips::Open(QWidget* parent)
{
    auto* tips = new TfrmTips(parent);
    // The window has not been shown or closed yet, so WA_DeleteOnClose has not freed it and it is
    // deleted by hand.
    if (!tips->LoadTips()) {
        ShowError(GetText(QStringLiteral("6000"), QStringLiteral("1501")));
        delete tips;
        return nullptr;
    }
    // bounded(n) yields 0 to n - 1 and needs n above 0; LoadTips ensures that by leaving at least
    // one entry whenever it returns true.
    tips->ShowTipAt(static_cast<int>(QRandomGenerator::global()->bounded(tips->TipCount())));
    tips->show();
    tips->raise();
    return tips;
}

bool TfrmTips::LoadTips()
{
    const QString path = AppFolder() + QStringLiteral("tips.txt");
    if (!QFile::exists(path))
        return false;
    m_tips.clear();
    for (const QString& line : ReadTextLines(path))
        if (!line.trimmed().isEmpty())
            m_tips << line.trimmed();
    // An empty file shows an empty tip rather than dividing by zero.
    if (m_tips.isEmpty())
        m_tips << QString();
    return true;
}

void TfrmTips::ShowTipAt(int index)
{
    if (m_tips.isEmpty())
        return;
    const int count = TipCount();
    // The remainder of a negative number is negative or zero in C++, so count is added before the
    // second remainder. With 5 tips, -1 gives -1, then 4, and stays 4; index 5 gives 0.
    m_index = ((index % count) + count) % count;
    lbTexto->setText(m_tips.at(m_index));
}

void TfrmTips::FormShow()
{
    CentreOnScreen(this);
}

// Saves the check box before the base class handles the event. An AppError while saving is
// dropped, so the window still closes.
void TfrmTips::closeEvent(QCloseEvent* event)
{
    try {
        WriteSysConfig(QStringLiteral("SHOW_TIPS"), BoolToText(ckbShow->isChecked()));
    } catch (const AppError&) {
    }
    TfrmPrincipal::closeEvent(event);
}
