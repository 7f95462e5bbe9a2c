/*
 * Saves the adjustment state of the shown image as macro files and replays such files on one image
 * or on the whole basket. Saving takes the state from the viewer behind NegImage() and writes it
 * with a description; replaying reads the lines back and feeds them to the same CLNegImage in a
 * fixed order. The basket run opens each file through the host, so SetHost must come first, and
 * then calls ApplyMacro on it. StopRun is shared between that run and the progress window's stop
 * handler. Failures travel as AppError, except where a method catches them itself.
 */
#include "batch/CLMacro.h"

#include "batch/MacroFile.h"
#include "batch/MacroHost.h"
#include "batch/ProgressWindows.h"
#include "batch/TfrmNovaMacro.h"
#include "batch/TfrmProgress.h"
#include "core/AppError.h"
#include "core/CLFileFind.h"
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/Messages.h"
#include "core/SafeWrite.h"
#include "core/TdtmPrincipal.h"
#include "core/TextCodec.h"
#include "imaging/CLImageConfig.h"
#include "imaging/CLNegImage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString text6000(const char* number)
{
    return GetText(QStringLiteral("6000"), QString::fromLatin1(number));
}

// The seventeen values of the viewer's adjustment state.
QStringList stateValues(CLNegImage& negImage)
{
    // Throwing here keeps both save methods from writing a file when there is no state to store:
    // SaveNewMacro turns it into its error message, SaveLastAdjustments passes it on.
    NegImageViewer* viewer = negImage.Viewer();
    if (!viewer)
        throw AppError(QStringLiteral("Nenhuma imagem está aberta no visualizador."));
    return viewer->ImageConfig().MacroLines();
}

} // namespace

CLMacro::CLMacro() : m_self(std::make_shared<CLMacro*>(this)) {}

CLMacro::~CLMacro() = default;

// An object given to SetNegImage wins; otherwise the facade is asked again on each call, so
// nothing found there is kept.
CLNegImage& CLMacro::NegImage() const
{
    if (m_negImage)
        return *m_negImage;
    if (TdtmPrincipal* dm = dtmPrincipal())
        if (CLNegImage* found = dm->Facade().Find<CLNegImage>())
            return *found;
    throw AppError(QStringLiteral("As operações de ajuste não estão disponíveis."));
}

QString CLMacro::MacroFolder()
{
    return AppFolder() + QStringLiteral("macros/");
}

QString CLMacro::LastAdjustsPath()
{
    return MacroFolder() + QStringLiteral("lastAdjusts");
}

QString CLMacro::ListMacros() const
{
    CLFileFind find;
    find.Find(MacroFolder());
    QString names;
    // Only the part after the last slash is kept, so a file "macros/sub/x" is listed as "x".
    for (const QString& path : SplitLines(find.FileList))
        names += path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("\r\n");
    return names;
}

void CLMacro::ApplyMacro(const QString& path)
{
    const QStringList lines = ReadMacroLines(path);
    CLNegImage& neg = NegImage();

    // Both sizes are read before anything is changed, so a bad size line throws with the picture
    // untouched. A 0 in either one skips the resize.
    const int height = MacroSize(lines, 15);
    const int width = MacroSize(lines, 16);
    if (height != 0 && width != 0)
        neg.ResizeImage(height, width);

    // The tests compare the text: "00" still runs its operation.
    auto isZero = [&](int i) { return MacroLine(lines, i) == QLatin1String("0"); };
    if (!isZero(0))
        neg.SetBrightness(MacroInt(lines, 0), false);
    if (!isZero(1))
        neg.SetContrast(MacroInt(lines, 1), false);
    if (!isZero(2))
        neg.SetSaturation(MacroInt(lines, 2), false);
    // This line is only compared, never converted to a number: any text other than "0" turns the
    // picture grey.
    if (!isZero(6))
        neg.ApplyGrayScale();
    // When no factors are returned, the colour step is skipped and the replay continues with the
    // sharpening.
    if (const std::optional<ColourFactors> f = ReadColourFactors(lines))
        neg.ApplyColourFactors(f->blue, f->yellow, f->magenta, f->green, f->cyan, f->red, f->white, f->black);
    if (!isZero(3))
        neg.SetSharpen(MacroInt(lines, 3), false);
    if (!isZero(4))
        neg.SetSmooth(MacroInt(lines, 4), false);
    if (!isZero(5))
        neg.SetBlur(MacroInt(lines, 5), false);
}

void CLMacro::ApplyMacroToBasket(const QString& path)
{
    if (!m_host)
        throw AppError(QStringLiteral("A cesta de fotos não está disponível."));
    const QStringList files = m_host->BasketFiles();
    // A press left over from an earlier run does not stop this one.
    StopRun = false;
    TfrmProgress& progress = frmProgress();
    progress.StartProgress(static_cast<int>(files.size()), text6000("1134") + QLatin1Char(' ') + QFileInfo(path).fileName());
    // The progress window is shared and may keep the handler longer than this object lives, so the
    // handler holds a weak reference and checks it at each press.
    std::weak_ptr<CLMacro*> self = m_self;
    progress.SetStopHandler([self] {
        if (auto alive = self.lock())
            (*alive)->StopRun = true;
    });

    for (const QString& file : files) {
        try {
            progress.StepProgress(1, file);
            m_host->OpenImageFile(file, false);
            // Delivers a pending press on the stop button, which sets StopRun; the current file is
            // still processed before the run ends.
            QCoreApplication::processEvents();
            // Cleared once the file is loaded, so that a change flagged afterwards stems from the
            // macro.
            m_host->SetImageChanged(false);
            ApplyMacro(path);
        } catch (...) {
            // A failing file is skipped; the run goes on.
        }
        // Checked outside the guard, so a press is honoured even when the
        // file it came with failed.
        if (StopRun) {
            // The file named here is the one just handled, so the run stopped after it and not
            // before it.
            ShowInfo(text6000("1135") + QLatin1Char(' ') + file + text6000("1136"));
            StopRun = false;
            progress.FinishProgress();
            return;
        }
    }
    progress.FinishProgress();
}

void CLMacro::SaveNewMacro()
{
    TfrmNovaMacro dialog;
    if (dialog.ShowModal() != mrOk)
        return;
    // The guard also covers the MacrosChanged callback, so an exception from it shows the failure
    // message although the file is already written.
    try {
        const QString name = dialog.edtNomeMacro->text();
        // A typed name never leads outside the macro folder.
        if (!IsSafeMacroName(name))
            throw AppError(QStringLiteral("Nome de ajuste inválido."));
        const QString target = MacroFolder() + name;
        // Answering No leaves the existing macro as it is and shows no message.
        if (QFileInfo::exists(target) && !AskYesNo(text6000("1137")))
            return;
        const QByteArray bytes = MacroFileBytes(stateValues(NegImage()), dialog.mmoDescricao->toPlainText());
        const WriteResult written = WriteFileSafely(target, bytes, true);
        if (!written.ok)
            throw AppError(written.error);
        ShowInfo(text6000("1138"));
        if (MacrosChanged)
            MacrosChanged();
    } catch (...) {
        ShowError(text6000("1139"));
    }
}

void CLMacro::SaveLastAdjustments()
{
    // The bytes are built before the file is touched, so without an open image this throws and the
    // earlier "lastAdjusts" stays.
    const QByteArray bytes = MacroFileBytes(stateValues(NegImage()), QStringLiteral("Last adjustments executed"));
    const WriteResult written = WriteFileSafely(LastAdjustsPath(), bytes, false);
    if (!written.ok)
        throw AppError(written.error);
}

void CLMacro::DeleteMacro(const QString& name)
{
    // Checked before the name is joined to the folder, so the removal below cannot be led to a
    // path elsewhere.
    if (!IsSafeMacroName(name))
        throw AppError(text6000("1133"));
    QFile::remove(MacroFolder() + name);
}
