// The mass operations of the image basket window.
#include "batch/BasketHost.h"
#include "batch/BatchTexts.h"
#include "batch/CLMacro.h"
#include "batch/ProgressWindows.h"
#include "batch/RenamePattern.h"
#include "batch/TfrmOtimizacao.h"
#include "batch/TfrmProgress.h"
#include "batch/TfrmRepositorio.h"
#include "core/ConfigStore.h"
#include "core/FileTransfer.h"
#include "core/FormatText.h"
#include "core/Messages.h"
#include "core/SafeWrite.h"
#include "core/TdtmPrincipal.h"
#include "core/TextCodec.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

QString RenameFormatFile()
{
    return AppFolder() + QStringLiteral("ren_format.txt");
}

// "save_option" as a number; -1 when it is not one.
int SaveOption()
{
    // Text that is not a number becomes -1, which matches neither case tested in
    // btnMacroPlayClick, so the macro then runs without a question about saving.
    bool ok = false;
    const int option = ReadSysConfig(QStringLiteral("save_option")).trimmed().toInt(&ok);
    return ok ? option : -1;
}

// A new name stays in its folder: no separator, not "." or "..", not empty.
bool IsPlainFileName(const QString& name)
{
    // A NUL is refused because system calls end a path there, so the file would get a shorter name
    // than the one shown.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

// Relies on the host saving the image it leaves while the basket is visible: opening the next file
// is what stores the rotation of the one before.
void TfrmRepositorio::RotateAll(int angle)
{
    const QStringList files = Files();
    if (files.isEmpty() || !m_host)
        return;
    // A failure here is ignored because the loop opens the first file again under its own guard.
    try {
        m_host->OpenImageFile(files.first(), false);
    } catch (...) {
    }
    for (const QString& file : files) {
        try {
            m_host->OpenImageFile(file, false);
            QApplication::processEvents();
            // Cleared after opening and before rotating, so that a change flagged afterwards comes
            // from the rotation and not from the loading.
            m_host->SetImageChanged(false);
            m_host->RotateImage(angle);
        } catch (...) {
            // A file that fails is skipped.
        }
    }
}

void TfrmRepositorio::Rodarscript1Click()
{
    pnScript->setVisible(!pnScript->isVisible());
    Rodarscript1->setChecked(pnScript->isVisible());
}

void TfrmRepositorio::btnMacroPlayClick()
{
    // Only 2 and 0 lead to a question. With 2, Yes keeps the setting, No stores 1 for later runs
    // as well, and Cancel leaves before any file is opened. With 0, the user must accept the
    // warning that shows the configured prefix.
    const int option = SaveOption();
    if (option == 2) {
        const platform::Answer answer = platform::dialogs().messageBox(
            this, BatchText(1703), BatchText(1702), platform::BoxIcon::Question, platform::BoxButtons::YesNoCancel);
        if (answer == platform::Answer::Cancel)
            return;
        if (answer == platform::Answer::No)
            WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("1"));
    } else if (option == 0) {
        const QString text = FormatText(BatchText(1704), {ReadSysConfig(QStringLiteral("save_prefix"))});
        if (platform::dialogs().messageBox(this, QStringLiteral("Pergunta"), text, platform::BoxIcon::Warning,
                                           platform::BoxButtons::OkCancel)
            != platform::Answer::Ok)
            return;
    }
    const QStringList files = Files();
    if (files.isEmpty() || cmbMacro->currentText().isEmpty() || !m_host)
        return;
    // One guard covers the whole sequence: if the first file cannot be opened, the macro is not
    // run at all. Failures of single files during the run are handled inside ApplyMacroToBasket.
    try {
        m_host->OpenImageFile(files.first(), false);
        m_macro.ApplyMacroToBasket(CLMacro::MacroFolder() + cmbMacro->currentText());
        // Each file is saved when the next one replaces it in the viewer. The last one has no
        // successor, so it is saved here, and its changed flag is cleared afterwards.
        m_host->SaveUnattended();
        m_host->SetImageChanged(false);
    } catch (...) {
        // The files done so far stay done.
    }
}

void TfrmRepositorio::DefaultRenamePattern()
{
    // A negative index means no selection, and the first file then supplies the pattern.
    const int selected = SelectedIndex();
    const QStringList files = Files();
    if (!files.isEmpty())
        edtFormato->setText(StartingRenamePattern(files.at(selected < 0 ? 0 : selected)));
}

// Shows the new name and also returns it, so btnRenomearClick renames to exactly what the preview
// displays. A negative index counts as 0, and an index past the end works with an empty path,
// which lets the preview run on an empty basket.
QString TfrmRepositorio::RenamePreview(int index)
{
    const QStringList files = Files();
    index = std::max(index, 0);
    const QString path = index < files.size() ? files.at(index) : QString();
    const QString name = RenamedName(edtFormato->text(), index, static_cast<int>(files.size()), path);
    lbResult->setText(name);
    return name;
}

void TfrmRepositorio::edtFormatoChange()
{
    RenamePreview(SelectedIndex());
}

void TfrmRepositorio::lvFilesClick()
{
    if (pnRename->isVisible())
        RenamePreview(SelectedIndex());
}

void TfrmRepositorio::Ajustese1Click()
{
    pnRename->setVisible(!pnRename->isVisible());
    Ajustese1->setChecked(pnRename->isVisible());
    if (lvFiles->topLevelItemCount() == 0)
        return;
    // The pattern derived from the selected file goes in first and remains only when no remembered
    // pattern can be read; otherwise the text stored by btnCancelarClick replaces it.
    DefaultRenamePattern();
    RenamePreview(SelectedIndex());
    bool read = false;
    const QString remembered = ReadTextFile(RenameFormatFile(), &read);
    if (read)
        edtFormato->setText(remembered.trimmed());
}

void TfrmRepositorio::btnRenomearClick()
{
    if (!AskYesNo(QStringLiteral("Deseja renomear os arquivos da cesta de imagens?")))
        return;
    int failed = 0;
    // The position in the list is the index given to the pattern, so the order of the basket
    // decides any numbering. A failure is counted and the loop goes on with the next file.
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvFiles->topLevelItem(i);
        lvFiles->setCurrentItem(item);
        const QString from = item->text(0);
        const QString name = RenamePreview(i);
        // The new name is joined to the file's own folder: "/fotos/a.jpg" with the name "b.jpg"
        // becomes "/fotos/b.jpg". The item's text changes only after the rename succeeded, so the
        // basket keeps pointing at the old path otherwise.
        const QString to = QFileInfo(from).path() + QLatin1Char('/') + name;
        // Never over an existing file: a clash leaves both as they were.
        if (IsPlainFileName(name) && RenameNoReplace(from, to))
            item->setText(0, to);
        else
            ++failed;
    }
    if (m_host)
        m_host->FolderChanged();
    if (failed > 0)
        ShowInfo(FormatText(BatchText(1706, QStringLiteral("%d arquivo(s) não puderam ser renomeados: já existe um arquivo com o novo nome, o arquivo não foi encontrado ou o nome não é válido.")),
                            {QString::number(failed)}));
}

void TfrmRepositorio::Copiarparaapasta1Click()
{
    // The program's folder chooser when one is installed, else the system's.
    TdtmPrincipal* dm = dtmPrincipal();
    const QString folder = dm && dm->chooseFolderHandler
        ? dm->ChooseFolder()
        : platform::dialogs().folderName(this, Copiarparaapasta1->text(), QString());
    // An empty folder means that nothing was chosen, and no confirmation is asked.
    if (folder.isEmpty())
        return;
    if (!AskYesNo(QStringLiteral("Deseja copiar os arquivos da cesta de imagens para a pasta: \n") + folder + QLatin1Char('?')))
        return;
    CopyAll(folder);
}

void TfrmRepositorio::CopyAll(const QString& folder)
{
    TdtmPrincipal* dm = dtmPrincipal();
    TfrmProgress& progress = frmProgress();
    const QStringList files = Files();
    // The handler looks the module up at each press instead of capturing dm, so it keeps no
    // pointer that could outlive the module.
    progress.SetStopHandler([] {
        if (TdtmPrincipal* module = dtmPrincipal())
            module->RequestStop();
    });
    progress.StartProgress(static_cast<int>(files.size()), QStringLiteral("copiando arquivos..."));
    int failed = 0;
    try {
        for (const QString& file : files) {
            // A stop is looked at only between files, so a copy already under way is completed
            // first.
            if (dm && dm->StopRequested) {
                if (AskYesNo(QStringLiteral("Deseja parar de copiar os arquivos?"))) {
                    dm->StopRequested = false;
                    break;
                }
            }
            // Counted before the overwrite question, so skipped files also advance the bar and it
            // still reaches the total.
            progress.StepProgress(1);
            const QString name = QFileInfo(file).fileName();
            // WithSlash makes "/x" and "/x/" both give "/x/a.jpg". Only the bare file name is
            // kept, so basket files from different folders can meet on the same target and raise
            // the question below.
            const QString target = WithSlash(folder) + name;
            if (QFileInfo::exists(target)) {
                const platform::Answer answer = platform::dialogs().messageBox(
                    this, QStringLiteral("Pergunta"),
                    QStringLiteral("Já existe um arquivo em ") + WithSlash(folder) + QStringLiteral("com o nome ") + name
                        + QStringLiteral(". Deseja sobrepor?"),
                    platform::BoxIcon::Question, platform::BoxButtons::YesNoCancel);
                // No skips this file without counting it as failed; Cancel ends the loop and keeps
                // the copies already made.
                if (answer == platform::Answer::No)
                    continue;
                if (answer == platform::Answer::Cancel)
                    break;
            }
            // Through a temporary file: a failed copy never leaves a
            // truncated target nor harms the file it would have replaced.
            if (!CopyFileSafely(file, target))
                ++failed;
            // Lets the window repaint and a press on the stop button arrive before the next file
            // is begun.
            QApplication::processEvents();
        }
    } catch (...) {
    }
    // Placed after the guard, so the progress window is finished on every way out of the loop: the
    // normal end, a stop, Cancel or an exception.
    progress.FinishProgress();
    if (failed > 0)
        ShowError(FormatText(BatchText(1707, QStringLiteral("%d arquivo(s) não puderam ser copiados para \"%s\".")),
                             {QString::number(failed), folder}));
}

void TfrmRepositorio::btnOtimizarClick()
{
    if (lvFiles->topLevelItemCount() == 0) {
        ShowError(BatchText(1705));
        return;
    }
    // The dialog receives its own list of paths, taken at this moment, and works through the same
    // host as the basket.
    TfrmOtimizacao dialog(Files(), m_host, this);
    dialog.ShowModal();
}

void TfrmRepositorio::SpeedButton1Click()
{
    if (m_host)
        m_host->SendByEmail();
    close();
}

void TfrmRepositorio::btnCancelarClick()
{
    if (m_host)
        m_host->RefreshFileList();
    // The pattern is remembered on this way of closing the window; Ajustese1Click reads it back
    // and trims it.
    WriteFileSafely(RenameFormatFile(), edtFormato->text().toUtf8(), false);
    close();
}
