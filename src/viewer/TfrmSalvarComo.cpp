/*
 * Lets the user save the viewer's adjusted picture under a prefixed name, another name or its own
 * name, at a chosen JPEG quality, with a preview of the compressed result. The quality text box
 * holds the value in force: the combo box and the slider write into it, its change signal updates
 * them in return, and saving and previewing parse it again. Execute builds the dialog, which may
 * already save during construction and then never appears. Saving picks a target by option, passes
 * it to SaveTo and ends in CloseDialog. Settings are read once, after the controls exist and are
 * connected, and written once at closing.
 */
#include "viewer/TfrmSalvarComo.h"

#include "core/AppError.h"
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/FileHelpers.h"
#include "core/HandleAppException.h"
#include "core/Help.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLImageConfig.h"
#include "imaging/NegImageHosts.h"
#include "imaging/TImageFunctions.h"
#include "platform/Dialogs.h"
#include "viewer/DraggablePreview.h"
#include "viewer/PastedPicture.h"
#include "viewer/SaveAsSettings.h"
#include "viewer/SaveQuality.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString text6000(const char* number)
{
    return GetText(QStringLiteral("6000"), QString::fromLatin1(number));
}

// The types the image files' save writes; any other would be "saved" as
// nothing at all.
bool IsWritableImageType(const QString& path)
{
    // The comparison relies on UpperExtension giving the extension in capitals with its dot, so
    // "foto.jpeg" is tested as ".JPEG".
    const QString extension = UpperExtension(path);
    return extension == QLatin1String(".JPG") || extension == QLatin1String(".JPEG") || extension == QLatin1String(".BMP");
}

// A picture of a format the program only reads (a phone's HEIC, a WebP, a
// TIFF) is saved as the ".jpg" of the same name beside it: JPEG bytes under
// its own name would make it unreadable to every other program.
QString SaveNameFor(const QString& file)
{
    if (!IsCameraOrWebFormat(UpperExtension(file)))
        return file;
    // Only the part after the last dot is replaced: "/fotos/IMG.1.heic" becomes
    // "/fotos/IMG.1.jpg".
    return file.left(file.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".jpg");
}

} // namespace

TfrmSalvarComo::TfrmSalvarComo(NegImageViewer& viewer, bool basketVisible, QWidget* parent)
    : TfrmMatrizDialog(parent, 400), m_viewer(viewer)
{
    setObjectName(QStringLiteral("frmSalvarComo"));
    setWindowTitle(QStringLiteral("Salvar como"));
    BuildControls();
    // Must follow BuildControls: the stored quality reaches the combo box, the slider and
    // m_quality through the textChanged connection made there.
    ReadSettings();
    lbTamanhoAtual->setText(SizeText(FileSizeOf(m_viewer.ImageFileName())));
    StatusBar1->showMessage(m_viewer.ImageConfig().FileName());

    // With the basket visible, the prefix and overwrite options save at once, without showing the
    // dialog. The "other name" option needs an answer from the user, so the dialog opens as usual.
    if (basketVisible) {
        if (Option() == 0 || Option() == 2)
            btnSalvarClick();
    } else if (ckbPreview->isChecked()) {
        RefreshPreview();
    }
}

bool TfrmSalvarComo::Execute(NegImageViewer& viewer, bool basketVisible, QWidget* parent)
{
    TfrmSalvarComo dialog(viewer, basketVisible, parent);
    // When the constructor has already saved, or tried to, there is nothing left to ask and the
    // dialog is not shown.
    if (!dialog.Finished())
        dialog.ShowModal();
    return dialog.Saved();
}

void TfrmSalvarComo::BuildControls()
{
    SetTag(btnSalvar, 11);
    SetTag(btnCancelar, 12);
    // Drops the connections the button already has to this dialog, so that a click reaches it only
    // through the one made next.
    btnSalvar->disconnect(this);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });

    auto* body = new QHBoxLayout(Body());
    auto* left = new QVBoxLayout;
    body->addLayout(left);

    gbOpcoes = Named(new QGroupBox(QStringLiteral("Opções para salvar"), Body()), "gbOpcoes", 14);
    auto* options = new QGridLayout(gbOpcoes);
    rdbNew = Named(new QRadioButton(QStringLiteral("Salvar no mesmo local, com o prefixo: "), gbOpcoes), "rdbNew", 2);
    edtPrefixo = Named(new QLineEdit(gbOpcoes), "edtPrefixo");
    rdbOther = Named(new QRadioButton(QStringLiteral("Salvar com outro nome..."), gbOpcoes), "rdbOther", 3);
    rdbOverwrite = Named(new QRadioButton(QStringLiteral("Sobrepor ao arquivo atual"), gbOpcoes), "rdbOverwrite", 4);
    // The default that stands when ReadSettings finds no option, or one other than 1 and 2.
    rdbNew->setChecked(true);
    options->addWidget(rdbNew, 0, 0);
    options->addWidget(edtPrefixo, 0, 1);
    options->addWidget(rdbOther, 1, 0, 1, 2);
    options->addWidget(rdbOverwrite, 2, 0, 1, 2);
    left->addWidget(gbOpcoes);

    gbQualidade = Named(new QGroupBox(QStringLiteral("Qualidade"), Body()), "gbQualidade", 5);
    auto* quality = new QGridLayout(gbQualidade);
    cmbQualidade = Named(new QComboBox(gbQualidade), "cmbQualidade", 15);
    cmbQualidade->addItems({QStringLiteral("Excelente"), QStringLiteral("Muito boa"), QStringLiteral("Boa"),
                            QStringLiteral("Regular"), QStringLiteral("Baixa")});
    // Adding items to an empty combo box selects the first one; -1 shows no entry until
    // edtQualidadeChange gets a quality from 1 to 100.
    cmbQualidade->setCurrentIndex(-1);
    edtQualidade = Named(new QLineEdit(gbQualidade), "edtQualidade");
    edtQualidade->setMaximumWidth(60);
    lbMenor = Named(new QLabel(QStringLiteral("arquivo menor"), gbQualidade), "lbMenor", 16);
    trQualidade = Named(new QSlider(Qt::Horizontal, gbQualidade), "trQualidade");
    trQualidade->setRange(1, 100);
    trQualidade->setValue(100);
    lbMaior = Named(new QLabel(QStringLiteral("arquivo maior"), gbQualidade), "lbMaior", 17);
    ckbPreview = Named(new QCheckBox(QStringLiteral("Pré-visualizar"), gbQualidade), "ckbPreview", 10);
    lbAtual = Named(new QLabel(QStringLiteral("Tamanho atual:"), gbQualidade), "lbAtual", 6);
    lbTamanhoAtual = Named(new QLabel(gbQualidade), "lbTamanhoAtual");
    lbCompactado = Named(new QLabel(QStringLiteral("Compactado:"), gbQualidade), "lbCompactado", 7);
    lbTamanhoCompact = Named(new QLabel(gbQualidade), "lbTamanhoCompact");
    quality->addWidget(cmbQualidade, 0, 0, 1, 2);
    quality->addWidget(edtQualidade, 0, 2);
    quality->addWidget(lbMenor, 1, 0);
    quality->addWidget(trQualidade, 1, 1);
    quality->addWidget(lbMaior, 1, 2);
    quality->addWidget(ckbPreview, 2, 0, 1, 3);
    quality->addWidget(lbAtual, 3, 0);
    quality->addWidget(lbTamanhoAtual, 3, 1, 1, 2);
    quality->addWidget(lbCompactado, 4, 0);
    quality->addWidget(lbTamanhoCompact, 4, 1, 1, 2);
    left->addWidget(gbQualidade);

    pnPreview = Named(new QWidget(Body()), "pnPreview");
    // The panel's size is fixed and no layout manages imgPreview, so a larger picture is cut off
    // at the panel's edges and can be dragged to see the rest.
    pnPreview->setFixedSize(260, 230);
    pnPreview->setAutoFillBackground(true);
    imgPreview = Named(new DraggablePreview(pnPreview), "imgPreview");
    body->addWidget(pnPreview);

    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    layout()->addWidget(StatusBar1);

    // Typing a prefix also picks the option that uses it. textEdited is not emitted by setText, so
    // loading the stored prefix leaves the stored option alone.
    connect(edtPrefixo, &QLineEdit::textEdited, this, [this] { rdbNew->setChecked(true); });
    connect(edtQualidade, &QLineEdit::textChanged, this, [this] { edtQualidadeChange(); });
    // A typed quality refreshes the preview and its size once typing pauses,
    // so "75" compresses once and not also at 7.
    m_typedQuality = new QTimer(this);
    m_typedQuality->setSingleShot(true);
    m_typedQuality->setInterval(kTypingPause);
    // m_quality is the last number that could be parsed and may be out of range, hence the check.
    // If the text is no longer a number, RefreshPreview itself returns early.
    connect(m_typedQuality, &QTimer::timeout, this, [this] {
        if (ckbPreview->isChecked() && m_quality >= 1 && m_quality <= 100)
            RefreshPreview();
    });
    // Each keystroke restarts the single-shot timer. The combo box and the slider use setText,
    // which does not emit textEdited; their handlers refresh the preview directly.
    connect(edtQualidade, &QLineEdit::textEdited, m_typedQuality, qOverload<>(&QTimer::start));
    connect(edtQualidade, &QLineEdit::returnPressed, this, [this] { edtQualidadeEnter(); });
    // activated comes only from a choice by the user. Moving the combo box from edtQualidadeChange
    // therefore doesn't replace a typed 73 with the entry's own quality.
    connect(cmbQualidade, &QComboBox::activated, this, [this](int entry) { cmbQualidadeChange(entry); });
    connect(trQualidade, &QSlider::sliderReleased, this, [this] { trQualidadeRelease(); });
    connect(ckbPreview, &QCheckBox::clicked, this, [this](bool on) { ckbPreviewClick(on); });
}

// The numbers are also the stored form of the option: 0 prefix, 1 other name, 2 overwrite.
// ReadSettings and btnSalvarClick depend on the same values.
int TfrmSalvarComo::Option() const
{
    if (rdbOther->isChecked())
        return 1;
    if (rdbOverwrite->isChecked())
        return 2;
    return 0;
}

// Each setting is applied only when it is present, so a missing one keeps the state from
// BuildControls. Setting the check box here emits no clicked signal; the constructor does the
// first preview.
void TfrmSalvarComo::ReadSettings()
{
    const SaveAsSettings s = SaveAsSettings::Read();
    if (s.option) {
        if (*s.option == 1)
            rdbOther->setChecked(true);
        else if (*s.option == 2)
            rdbOverwrite->setChecked(true);
    }
    if (s.quality)
        edtQualidade->setText(QString::number(*s.quality));
    if (s.preview)
        ckbPreview->setChecked(*s.preview);
    if (s.prefix)
        edtPrefixo->setText(*s.prefix);
}

void TfrmSalvarComo::WriteSettings()
{
    if (m_settingsWritten)
        return;
    // Set before the attempt, so a failed write is not tried again when closeEvent and CloseDialog
    // both lead here.
    m_settingsWritten = true;
    try {
        SaveAsSettings::Write(Option(), edtQualidade->text(), ckbPreview->isChecked(), edtPrefixo->text());
    } catch (const AppError&) {
        // Settings that cannot be written are read as before next time.
    }
}

void TfrmSalvarComo::closeEvent(QCloseEvent* event)
{
    WriteSettings();
    TfrmMatrizDialog::closeEvent(event);
}

void TfrmSalvarComo::btnHelpClick()
{
    ShowHelpTopic(2);
}

void TfrmSalvarComo::edtQualidadeChange()
{
    int quality = 0;
    try {
        quality = StrToIntText(edtQualidade->text());
    } catch (const AppError& e) {
        // The slider keeps its position.
        HandleAppException(edtQualidade, e.text());
        return;
    }
    // Out-of-range numbers leave the combo box as it was, while the slider clamps them and
    // m_quality keeps them unchanged: 250 puts the slider at 100, and the typing timer then skips
    // the preview because m_quality is 250.
    if (quality >= 1 && quality <= 100)
        cmbQualidade->setCurrentIndex(EntryForQuality(quality));
    trQualidade->setValue(quality);
    m_quality = quality;
}

void TfrmSalvarComo::cmbQualidadeChange(int entry)
{
    // Changing the text runs edtQualidadeChange, which moves the slider and sets m_quality before
    // the preview is made.
    edtQualidade->setText(QString::number(QualityOfEntry(entry)));
    if (ckbPreview->isChecked())
        RefreshPreview();
}

void TfrmSalvarComo::trQualidadeRelease()
{
    edtQualidade->setText(QString::number(trQualidade->value()));
    if (ckbPreview->isChecked())
        RefreshPreview();
}

void TfrmSalvarComo::edtQualidadeEnter()
{
    if (ckbPreview->isChecked())
        RefreshPreview();
}

void TfrmSalvarComo::ckbPreviewClick(bool on)
{
    if (!on)
        return;
    // Stays 0 when the text is not a number, so the range test below handles bad text and numbers
    // outside 1 to 100 alike.
    int quality = 0;
    try {
        quality = StrToIntText(edtQualidade->text());
    } catch (const AppError&) {
    }
    if (quality < 1 || quality > 100) {
        edtQualidade->setText(QStringLiteral("100"));
        return;
    }
    RefreshPreview();
}

void TfrmSalvarComo::RefreshPreview()
{
    int quality = 0;
    try {
        quality = StrToIntText(edtQualidade->text());
    } catch (const AppError&) {
        return;
    }
    // The previous preview may have been dragged away; the new one starts at the top left corner.
    imgPreview->move(0, 0);
    // A temporary write: neither the changed mark nor any thumbnail moves.
    const QString temporary = AppFolder() + QStringLiteral("imgTemp.jpg");
    TImageFunctions files;
    // The picture is really compressed to a file, which gives both the exact size and the visible
    // quality loss. If the write fails, the earlier preview and size stay.
    if (!files.SaveImageFile(m_viewer.ViewerImage().RenderBuffer(), temporary, quality, TImageFunctions::SaveNotice::Quiet,
                             m_viewer.ImageFileName()))
        return;
    lbTamanhoCompact->setText(SizeText(FileSizeOf(temporary)));
    Picture compressed;
    // Reading the file back shows the picture as the compression left it, not the viewer's own
    // pixels. The file can be removed only after its size and its picture have been taken.
    files.LoadImageFile(compressed, temporary);
    imgPreview->setPixmap(QPixmap::fromImage(compressed.toQImage()));
    imgPreview->adjustSize();
    QFile::remove(temporary);
}

// Sets m_saved from the result of the write. A quality that is not a number or a type that cannot
// be written shows a message and returns before that, leaving m_saved untouched.
void TfrmSalvarComo::SaveTo(const Bitmap24& copy, const QString& target)
{
    int quality = 0;
    try {
        quality = StrToIntText(edtQualidade->text());
    } catch (const AppError&) {
        ShowError(text6000("172"));
        return;
    }
    if (!IsWritableImageType(target)) {
        ShowError(text6000("172"));
        return;
    }
    // A failed write shows its own message and leaves the file as it was.
    m_saved = TImageFunctions().SaveImageFile(copy, target, quality, TImageFunctions::SaveNotice::Viewer,
                                              m_viewer.ImageFileName());
}

void TfrmSalvarComo::btnSalvarClick()
{
    try {
        const Bitmap24 copy = m_viewer.ViewerImage().RenderBuffer();
        const QString file = SaveNameFor(m_viewer.ImageConfig().FileName());
        // The slash stays with the folder: "/fotos/a.jpg" splits into "/fotos/" and "a.jpg".
        // Without a slash the index is -1, which gives an empty folder and the whole text as the
        // name.
        const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
        const QString folder = file.left(slash + 1);
        const QString name = file.mid(slash + 1);
        // A pasted picture is never written into the program's own folder:
        // whatever the option, it takes a name of the user's in the last folder.
        if (file == PastedPictureName()) {
            const QString target = AskTargetName(LastFolder() + name);
            if (!target.isEmpty()) {
                SaveTo(copy, target);
                // The viewer takes the new name only once the file is written; after a cancelled
                // or failed save it still holds the pasted picture's name.
                if (m_saved) {
                    m_viewer.ImageConfig().SetFileName(target);
                    m_viewer.SetCaption(target);
                }
            }
            CloseDialog();
            return;
        }
        switch (Option()) {
        case 0: {
            // With the prefix "neg_", "/fotos/a.jpg" is saved as "/fotos/neg_a.jpg". An empty
            // prefix gives the file's own path, so an existing file is then replaced only after
            // the question.
            const QString target = folder + edtPrefixo->text() + name;
            if (QFileInfo::exists(target) && !AskYesNo(text6000("171")))
                break;
            SaveTo(copy, target);
            break;
        }
        case 1: {
            const QString target = AskTargetName(file);
            if (!target.isEmpty())
                SaveTo(copy, target);
            break;
        }
        default:
            // The ".jpg" beside a picture the program only reads may be
            // another picture.
            if (file != m_viewer.ImageConfig().FileName() && QFileInfo::exists(file) && !AskYesNo(text6000("171")))
                break;
            SaveTo(copy, file);
            break;
        }
    } catch (const AppError& e) {
        ShowError(e.text());
    } catch (...) {
        ShowError(text6000("172"));
    }
    // Reached after a save, a cancelled name, a refused question or a caught exception alike:
    // pressing the button ends the dialog whether or not a file was written.
    CloseDialog();
}

// Returns the chosen path, or an empty text when the user cancels or refuses to replace an
// existing file.
QString TfrmSalvarComo::AskTargetName(const QString& proposed)
{
    QString target = platform::dialogs().saveFileName(this, windowTitle(), proposed,
                                                      QStringLiteral("JPG (*.jpg);;JPEG (*.jpeg)"));
    if (target.isEmpty())
        return {};
    // A name typed without a type gets the list's first one.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".jpg");
    if (QFileInfo::exists(target) && !AskYesNo(text6000("173")))
        return {};
    return target;
}

QString TfrmSalvarComo::LastFolder()
{
    QString folder;
    try {
        folder = ReadSysConfig(QStringLiteral("LAST_FOLDER"));
    } catch (...) {
    }
    // A setting that is missing, unreadable or names a folder that no longer exists falls back to
    // the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // The caller appends the file name directly, so the result must end with a slash.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void TfrmSalvarComo::CloseDialog()
{
    if (isVisible()) {
        SetModalResult(mrOk);
    } else {
        // A dialog that was never shown gets no close event to write its settings, so they are
        // written here; m_finished records that the work is done and the dialog need not open.
        WriteSettings();
        m_finished = true;
    }
}
