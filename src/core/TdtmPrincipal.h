#pragma once
// The application data module: created before any window, it owns the facade
// with the long-lived services and holds the few flags and settings copies
// that every window shares.
#include "core/CLFacade.h"
#include "core/FileSortKey.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Copies of settings the viewer reads once at its first show.
struct SettingsCacheData {
    QString miniatures_columns;
    QString SHOW_TIPS;
    QString check_updates;
    QString generate_miniatures;
    QString show_full_screen;
    int history_qtd = 0;
    int history_max = 0;
};

class TdtmPrincipal : public QObject {
    Q_OBJECT
public:
    TdtmPrincipal();
    ~TdtmPrincipal() override;

    int SortColumn = 0;
    bool SortDescending = false;
    bool EditorMacroRun = false;
    bool EditorMode = false;
    SettingsCacheData SettingsCache;
    QString LanguageCode;
    bool StopRequested = false;

    CLFacade& Facade() { return *m_facade; }
    // Folder of the help pages (index.html, topic-N.html).
    QString HelpFolder() const { return m_helpFolder; }

    // The file list's sort order of two rows (caption, then sub-items):
    // negative, 0 or positive. Column texts compare as numbers when both read
    // as one (cut before "KB", every "." removed), else as dates in the user's
    // locale, else as text ignoring case; reversed when SortDescending.
    // While FileListClosing is set every pair compares equal.
    int CompareFileItems(const QStringList& row1, const QStringList& row2) const;
    // The same for keys made beforehand from the SortColumn texts.
    int CompareFileKeys(const FileSortKey& key1, const FileSortKey& key2) const;
    bool FileListClosing = false;

    void SetSortColumn(int column) { SortColumn = column; }
    void SetSortDescending(bool descending) { SortDescending = descending; }
    // Opens an address in the user's browser; failures are ignored.
    void OpenInBrowser(const QString& address);
    // Asks the long loop in progress to stop (the progress window's "&Parar").
    void RequestStop() { StopRequested = true; }

    // Operations whose windows live in higher libraries: those libraries install
    // the handler; without one the call does nothing (ChooseFolder returns "").
    std::function<void(int)> usageTipHandler;
    std::function<QString()> chooseFolderHandler;
    std::function<void()> catalogWizardHandler;
    void ShowUsageTip(int tip);
    QString ChooseFolder();
    void StartCatalogWizard();

private:
    void DataModuleCreate();

    std::unique_ptr<CLFacade> m_facade;
    QString m_helpFolder;
};

// The one data module of the run, or nullptr before it exists.
TdtmPrincipal* dtmPrincipal();
