/*
 * Runs a small modal form around two size fields and hands their texts back to the caller only
 * after OK. Execute creates the form on the stack, copies the caller's texts in, waits in
 * ShowModal and copies them out again. The Apply button takes a second path: it converts the texts
 * itself and resizes m_negImage while the form stays open, so a later Cancel does not undo it. The
 * image is held by reference, not owned, and has to outlive the form.
 */
#include "viewer/TfrmAlterarTamanho.h"

#include "core/AppError.h"
#include "core/CLLang.h"
#include "core/Conversions.h"
#include "core/Help.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLNegImage.h"
#include "imaging/TImageFunctions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmAlterarTamanho::TfrmAlterarTamanho(CLNegImage& negImage, QWidget* parent)
    : TfrmPrincipal(parent, 1200), m_negImage(negImage)
{
    setObjectName(QStringLiteral("frmAlterarTamanho"));
    setWindowTitle(QStringLiteral("Redimensionar Imagem"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    SetPlacementEnabled(false);

    auto* layout = new QVBoxLayout(this);
    // The form takes the size its contents ask for and cannot be stretched, so a longer caption
    // widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    gbTamanho = Named(new QGroupBox(QStringLiteral("Tamaho máximo"), this), "gbTamanho", 2);
    auto* sizes = new QGridLayout(gbTamanho);
    Label1 = Named(new QLabel(QStringLiteral("altura"), gbTamanho), "Label1", 3);
    edtAltura = Named(new QLineEdit(QStringLiteral("0"), gbTamanho), "edtAltura");
    Label3 = Named(new QLabel(QStringLiteral("pixels"), gbTamanho), "Label3", 5);
    Label2 = Named(new QLabel(QStringLiteral("largura"), gbTamanho), "Label2", 4);
    edtLargura = Named(new QLineEdit(QStringLiteral("0"), gbTamanho), "edtLargura");
    Label4 = Named(new QLabel(QStringLiteral("pixels"), gbTamanho), "Label4", 6);
    sizes->addWidget(Label1, 0, 0);
    sizes->addWidget(edtAltura, 0, 1);
    sizes->addWidget(Label3, 0, 2);
    sizes->addWidget(Label2, 1, 0);
    sizes->addWidget(edtLargura, 1, 1);
    sizes->addWidget(Label4, 1, 2);
    layout->addWidget(gbTamanho);

    ckbUsarZoom = Named(new QCheckBox(QStringLiteral("Redimensionar para o tamanho que está na tela"), this), "ckbUsarZoom", 7);
    layout->addWidget(ckbUsarZoom);

    auto* buttons = new QHBoxLayout;
    btnOk = Named(new QPushButton(QStringLiteral("OK"), this), "btnOk", 8);
    btnApply = Named(new QPushButton(QStringLiteral("&Aplicar"), this), "btnApply", 9);
    btnCancel = Named(new QPushButton(QStringLiteral("&Cancelar"), this), "btnCancel", 10);
    btnHelp = Named(new QToolButton(this), "btnHelp", 11);
    btnHelp->setAutoRaise(true);
    btnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btnHelp->setToolTip(QStringLiteral("Ajuda"));
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);

    // clicked is sent for the user's own clicks but not for setChecked, so code that ticks the box
    // has to call ckbUsarZoomClick itself.
    connect(ckbUsarZoom, &QCheckBox::clicked, this, [this] { ckbUsarZoomClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(btnHelp, &QToolButton::clicked, this, [] { ShowHelpTopic(4); });
}

bool TfrmAlterarTamanho::Execute(CLNegImage& negImage, QString& height, QString& width, QWidget* parent)
{
    TfrmAlterarTamanho dialog(negImage, parent);
    dialog.edtAltura->setText(height);
    dialog.edtLargura->setText(width);
    if (dialog.ShowModal() != mrOk)
        return false;
    // Reached only after OK, so Cancel or Escape leaves the caller's texts as they were. The texts
    // go back as typed and may not be numbers; converting them is left to the caller.
    height = dialog.edtAltura->text();
    width = dialog.edtLargura->text();
    return true;
}

void TfrmAlterarTamanho::ckbUsarZoomClick()
{
    const bool onScreen = ckbUsarZoom->isChecked();
    // Disabled, the group and its fields show greyed.
    gbTamanho->setEnabled(!onScreen);
    if (!onScreen)
        return;
    const NegImageViewer* viewer = m_negImage.Viewer();
    const AdjustableImage* image = m_negImage.Image();
    if (!viewer || !image)
        return;
    // The height leads and the width follows from the picture's proportions: a 4000 x 3000 picture
    // shown 600 high gives 600 and 800. The disabled fields still return their text, so OK and
    // Apply use these numbers.
    const int shownHeight = viewer->DisplaySize().height();
    edtAltura->setText(QString::number(shownHeight));
    edtLargura->setText(QString::number(
        TImageFunctions::ProportionalSide(image->picture().width(), image->picture().height(), shownHeight, 0)));
}

void TfrmAlterarTamanho::btnApplyClick()
{
    try {
        // Both texts are converted before the image is touched, so a bad width cannot leave it
        // resized by height alone. A failure in the conversion or in the resizing ends in the same
        // message, and no exception escapes into Qt's event loop.
        const int height = StrToIntText(edtAltura->text());
        const int width = StrToIntText(edtLargura->text());
        m_negImage.ResizeImage(height, width);
    } catch (...) {
        ShowError(GetText(QStringLiteral("6000"), QStringLiteral("1201")));
    }
}

bool TfrmAlterarTamanho::FormKeyDown(QKeyEvent* event)
{
    // Ends the form the way Cancel does, so Execute returns false.
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(mrCancel);
        return true;
    }
    return false;
}
