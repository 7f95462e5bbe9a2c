#pragma once
// The folder history: a folder enters it when the user has viewed Threshold
// of its images one after the other. The list lives in the history page's
// list view (newest first, see HistoryItems.h); the file "history.txt" keeps
// it between runs, one line per entry: name | last access | path. One
// instance for the whole run, owned by the facade.
#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QString>
#include <functional>

class QListWidget;

class CLHistorico {
public:
    int RunCount = 0;
    int Threshold = 0;  // "history_qtd"
    int MaxEntries = 0; // "history_max"
    QString LastFolder; // with its trailing "/"
    bool IconsCurrent = false;

    // Adds a folder to the My Photos list; set by whoever owns that list.
    std::function<void(const QString& folder)> AddToMyPhotos;
    // The clock of the last-access texts; tests put their own here.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    static QString HistoryFilePath(); // AppFolder() + "history.txt"

    void SetMaxEntries(int n) { MaxEntries = n; }
    void SetThreshold(int n) { Threshold = n; }

    // Appends up to MaxEntries lines of "history.txt" as items (icon index =
    // line number). A line with fewer than three non-empty fields, or the end
    // of the file, stops the loading; only a full MaxEntries lines are sorted.
    void LoadHistory(QListWidget& list);
    // Writes every item as caption|sub-item 0|sub-item 1; failures ignored.
    void SaveHistory(const QListWidget& list);
    // Fills images with each item's cached folder preview (the folder picture
    // when there is none) and gives every item its icon. A failure shows its
    // message in a plain box and stops.
    void BuildIcons(QListWidget& list, QList<QPixmap>& images);
    // Called with the folder (trailing "/") of each BMP, JPG or GIF file the
    // viewer shows. The run count reaching Threshold adds the folder (dropping
    // the oldest entry when the list is full), tells My Photos and sorts.
    void ImageViewed(const QString& folder, QListWidget& list);
    // Removes the folder's entry, if any, and appends it with the time now.
    void AddOrMove(const QString& folder, QListWidget& list);
    // Newest first by the last-access text; a text that is no date sorts last.
    static void SortList(QListWidget& list);
};
