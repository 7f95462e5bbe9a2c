/*
 * Runs the macro commands of the scripts panel. The constructor finds the controls and connects
 * the clicks, while an event filter on the list and its viewport keeps the description and the
 * enabled buttons in step with the selection. Commands work out the macro's path from the list
 * when they run, pass the work to CLMacro and the host, and turn exceptions into messages. A null
 * host means the layer editor, where macros are applied directly.
 */
#include "batch/MacroScriptsTab.h"

#include "batch/CLMacro.h"
#include "batch/MacroFile.h"
#include "batch/MacroHost.h"
#include "batch/TfrmEditMacro.h"
#include "batch/TfrmGravarScript.h"
#include "core/AppError.h"
#include "core/CLLang.h"
#include "core/HandleAppException.h"
#include "core/Messages.h"
#include "core/SafeWrite.h"
#include "core/TdtmPrincipal.h"
#include "core/TextCodec.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QListWidget>

namespace {

QString text6000(const char* number)
{
    return GetText(QStringLiteral("6000"), QString::fromLatin1(number));
}

} // namespace

MacroScriptsTab::MacroScriptsTab(QWidget* panel, CLMacro& macro, MacroHost* host)
    : QObject(panel), m_macro(macro), m_host(host)
{
    lstMacro = panel->findChild<QListWidget*>(QStringLiteral("lstMacro"));
    mmoMacroDescricao = panel->findChild<QWidget*>(QStringLiteral("mmoMacroDescricao"));
    // Returns null for a control the panel lacks, which is why the button pointers are tested
    // before use.
    auto button = [&](const char* name, void (MacroScriptsTab::*command)()) {
        auto* found = panel->findChild<QAbstractButton*>(QLatin1String(name));
        if (found) {
            // Like the speed buttons they stand for, they leave the focus on
            // the list, which the enabling rule reads.
            found->setFocusPolicy(Qt::NoFocus);
            connect(found, &QAbstractButton::clicked, this, [this, command] { (this->*command)(); });
        }
        return found;
    };
    btnASalvar = button("btnASalvar", &MacroScriptsTab::btnASalvarClick);
    btnAExecutar = button("btnAExecutar", &MacroScriptsTab::btnAExecutarClick);
    btnAEditar = button("btnAEditar", &MacroScriptsTab::btnAEditarClick);
    btnAExcluir = button("btnAExcluir", &MacroScriptsTab::btnAExcluirClick);
    btnALote = button("btnALote", &MacroScriptsTab::btnALoteClick);
    btnLastAdjusts = button("btnLastAdjusts", &MacroScriptsTab::btnLastAdjustsClick);

    if (lstMacro) {
        // Key events reach the list itself but mouse events go to its viewport, so both are
        // watched.
        lstMacro->installEventFilter(this);
        m_listViewport = lstMacro->viewport();
        m_listViewport->installEventFilter(this);
    }
    if (!m_host) {
        for (QAbstractButton* hidden : {btnLastAdjusts, btnASalvar, btnAEditar, btnAExcluir, btnALote})
            if (hidden)
                hidden->hide();
    } else {
        // The callback captures this object, so the destructor has to clear it before the macro
        // engine can call it again.
        m_macro.MacrosChanged = [this] { FillList(); };
    }
    FillList();
}

MacroScriptsTab::~MacroScriptsTab()
{
    // The panel (and the viewer with it) is going: end a recording first.
    if (m_recorder) {
        m_recorder->ForgetHost();
        m_recorder->close();
    }
    if (m_host)
        m_macro.MacrosChanged = nullptr;
}

void MacroScriptsTab::FillList()
{
    if (lstMacro) {
        // Clearing also drops the selection, so the UpdateButtons call below disables the commands
        // that need one.
        lstMacro->clear();
        lstMacro->addItems(SplitLines(m_macro.ListMacros()));
    }
    UpdateButtons();
}

bool MacroScriptsTab::Recording() const
{
    return m_host && m_host->Recording();
}

void MacroScriptsTab::UpdateButtons()
{
    if (btnASalvar)
        btnASalvar->setEnabled(!Recording());
    // A snapshot taken at the time of the call: code that changes the selection or the recording
    // state has to call UpdateButtons again.
    const bool usable = lstMacro && lstMacro->hasFocus() && !lstMacro->selectedItems().isEmpty();
    for (QAbstractButton* b : {btnAEditar, btnAExcluir, btnAExecutar})
        if (b)
            b->setEnabled(usable);
}

QString MacroScriptsTab::SelectedMacroName() const
{
    // A list can have a current item with nothing selected, so both are required before a name is
    // given.
    if (!lstMacro || lstMacro->selectedItems().isEmpty() || !lstMacro->currentItem())
        return QString();
    return lstMacro->currentItem()->text();
}

QString MacroScriptsTab::SelectedMacroPath() const
{
    // Without a selection this is the bare folder, which ReadMacroText refuses because it is not a
    // file.
    return CLMacro::MacroFolder() + SelectedMacroName();
}

void MacroScriptsTab::SetDescription(const QString& text)
{
    // Setting the property by name serves both QPlainTextEdit and QTextEdit without a cast.
    if (mmoMacroDescricao)
        mmoMacroDescricao->setProperty("plainText", text);
}

void MacroScriptsTab::ShowDescription()
{
    try {
        const QStringList lines = ReadMacroLines(SelectedMacroPath());
        if (lines.size() >= kMacroLineCount)
            SetDescription(lines.at(kMacroDescriptionLine));
    } catch (const AppError&) {
        // The description shown stays.
    }
}

bool MacroScriptsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (!lstMacro)
        return false;
    if (watched == m_listViewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The filter runs before the list handles the press, so this still reads the earlier
            // selection; the release shows the new one.
            ShowDescription();
            break;
        case QEvent::MouseButtonRelease:
            // The release ends the click: the selection is the new one.
            ShowDescription();
            UpdateButtons();
            break;
        case QEvent::MouseButtonDblClick:
            // Called directly, so the enabled state of "Executar" does not matter. Returning true
            // keeps the double click from the list; the other events pass on.
            btnAExecutarClick();
            return true;
        default:
            break;
        }
    } else if (watched == lstMacro && event->type() == QEvent::KeyRelease) {
        // By the time the key is released, its press has already moved the selection.
        UpdateButtons();
    }
    return false;
}

void MacroScriptsTab::btnASalvarClick()
{
    if (Recording())
        return;
    // m_recorder is a QPointer and turns null when the window is deleted, so the destructor can
    // test it without being told.
    m_recorder = new TfrmGravarScript(m_macro, m_host);
    connect(m_recorder, &TfrmGravarScript::RecordingEnded, this, [this] { UpdateButtons(); });
    UpdateButtons();
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->ShowUsageTip(0);
}

void MacroScriptsTab::btnAExecutarClick()
{
    const QString path = SelectedMacroPath();
    try {
        TdtmPrincipal* dm = dtmPrincipal();
        // An editor run applies the macro once and returns, with no basket, saving or changed
        // mark. EditorMacroRun counts for a single run: it is read here and cleared before the
        // macro starts, so an exception cannot leave it set for the next one.
        const bool editorRun = !m_host || (dm && (dm->EditorMode || dm->EditorMacroRun));
        if (dm)
            dm->EditorMacroRun = false;
        if (editorRun) {
            m_macro.ApplyMacro(path);
            return;
        }
        // Two or more selected files go through the basket; none or one means the image shown.
        if (m_host->SelectedCount() > 1) {
            if (!AskYesNo(text6000("203")))
                return;
            // Nothing runs, and nothing is saved, without a basket to run through.
            if (!m_host->FillBasketFromSelection())
                return;
            m_macro.ApplyMacroToBasket(path);
            // Only an image the run changed is saved: one it could not touch
            // (every file failed, or the run was stopped first) stays as it is.
            if (m_host->IsImageChanged())
                m_host->SaveUnattended();
            // Clears the mark whether or not a save took place, so it must follow the
            // IsImageChanged test above.
            m_host->SetImageChanged(false);
            if (m_host->ShowsThumbnails() && AskYesNo(text6000("204")))
                m_host->ShowThumbnails();
        } else {
            m_macro.ApplyMacro(path);
            // A single image is not saved here, only marked as changed, and only if ApplyMacro did
            // not throw.
            m_host->SetImageChanged(true);
        }
    } catch (...) {
        // The handler catches every exception type and shows one general text, unlike the edit and
        // delete commands, which pass on the AppError's own text.
        ShowError(text6000("205"));
    }
}

void MacroScriptsTab::btnAEditarClick()
{
    try {
        // The same path serves the read and the write, so the result goes back to the file that
        // was loaded.
        const QString path = SelectedMacroPath();
        TfrmEditMacro editor;
        editor.lbMacro->setText(SelectedMacroName());
        editor.FillLabels();
        // Throws before the dialog is shown, so a macro that cannot be read never opens for
        // editing.
        editor.LoadValues(ReadMacroText(path));
        if (editor.ShowModal() != mrOk)
            return;
        const WriteResult written = WriteFileSafely(path, editor.StoreValues().toUtf8(), true);
        // Rethrown as AppError so that a failed write is reported by the same handler as a failed
        // read.
        if (!written.ok)
            throw AppError(written.error);
        ShowInfo(text6000("206"));
    } catch (const AppError& e) {
        HandleAppException(btnAEditar, e.text());
    }
}

void MacroScriptsTab::btnAExcluirClick()
{
    if (!AskYesNo(text6000("207")))
        return;
    try {
        m_macro.DeleteMacro(SelectedMacroName());
    } catch (const AppError& e) {
        HandleAppException(btnAExcluir, e.text());
        return;
    }
    // Reached only after a successful delete; a failed one returns above with the list untouched.
    FillList();
    if (btnAExcluir)
        btnAExcluir->setEnabled(false);
    UpdateButtons();
}

void MacroScriptsTab::btnALoteClick()
{
    if (m_host)
        m_host->ShowBasket();
}

void MacroScriptsTab::btnLastAdjustsClick()
{
    try {
        m_macro.ApplyMacro(CLMacro::LastAdjustsPath());
    } catch (...) {
        ShowError(text6000("1132"));
    }
}
