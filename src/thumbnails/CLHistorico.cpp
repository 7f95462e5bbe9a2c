/*
 * Maintains the list of recently viewed folders directly in a QListWidget, whose sub-items hold
 * the access time (0) and the path (1). ImageViewed counts consecutive images of one folder and,
 * at the threshold, makes room, calls AddOrMove and re-sorts. SortList puts the newest entry on
 * top, which is what lets ImageViewed drop the last row as the oldest. LoadHistory and SaveHistory
 * carry the same three fields to and from disk, and BuildIcons attaches previews through each
 * item's icon index.
 */
#include "thumbnails/CLHistorico.h"

#include "core/ConfigStore.h"
#include "core/SafeWrite.h"
#include "core/TextCodec.h"
#include "platform/Dialogs.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CacheNames.h"
#include "thumbnails/DateTimeText.h"
#include "thumbnails/HistoryItems.h"
#include "thumbnails/TilePictures.h"

#include <QFile>
#include <QImage>
#include <QListWidget>
#include <algorithm>
#include <exception>
#include <vector>

QString CLHistorico::HistoryFilePath()
{
    return AppFolder() + QStringLiteral("history.txt");
}

void CLHistorico::LoadHistory(QListWidget& list)
{
    if (!QFile::exists(HistoryFilePath()))
        return;
    const QStringList lines = ReadTextLines(HistoryFilePath());
    for (int i = 0; i < MaxEntries; ++i) {
        if (i >= lines.size())
            return;
        // Empty fields are erased, so later ones move left: "a||c" leaves two pieces, and "c"
        // lands in sub-item 0.
        QStringList pieces = lines.at(i).split(QLatin1Char('|'));
        // A field holding only blanks or a stray byte-order mark is empty: a
        // mark written at the start of the file would be read back as none.
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                    [](const QString& p) {
                                        return WithoutByteOrderMarks(p).trimmed().isEmpty();
                                    }),
                     pieces.end());
        if (pieces.isEmpty())
            return;
        QListWidgetItem* item = HistoryItems::Append(list, i, pieces.at(0));
        for (int sub = 0; sub < 2 && sub + 1 < pieces.size(); ++sub)
            HistoryItems::SetSubItem(item, sub, pieces.at(sub + 1));
        // The incomplete item stays in the list, and the sort below is skipped.
        if (pieces.size() < 3)
            return;
    }
    SortList(list);
}

void CLHistorico::SaveHistory(const QListWidget& list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem* item = list.item(i);
        text += item->text() + QLatin1Char('|') + HistoryItems::SubItem(item, 0) + QLatin1Char('|') +
                HistoryItems::SubItem(item, 1) + QStringLiteral("\r\n");
    }
    WriteFileSafely(HistoryFilePath(), text.toUtf8(), false);
}

void CLHistorico::BuildIcons(QListWidget& list, QList<QPixmap>& images)
{
    images.clear();
    try {
        for (int i = 0; i < list.count(); ++i) {
            QString folder = HistoryItems::SubItem(list.item(i), 1);
            // Stored paths have no trailing "/", so it is put back before the cache name is built.
            if (!folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            const QString cached = CLCache::CacheFolder() + FolderCacheName(folder);
            QImage picture;
            if (QFile::exists(cached))
                picture = QImage(cached).convertToFormat(QImage::Format_RGB888);
            // Catches both a missing preview and one that cannot be decoded. One picture is
            // appended per row either way, which keeps images aligned with the row numbers.
            if (picture.isNull())
                picture = FolderPicture().toQImage();
            images.append(QPixmap::fromImage(picture));
        }
    } catch (const std::exception& e) {
        platform::showPlainMessage(QString::fromLocal8Bit(e.what()));
    }
    // Runs even after a failure above; an item whose index has no picture gets an empty icon.
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        const int index = HistoryItems::IconIndex(item);
        item->setIcon(index >= 0 && index < images.size() ? QIcon(images.at(index)) : QIcon());
    }
}

void CLHistorico::ImageViewed(const QString& folder, QListWidget& list)
{
    if (folder != LastFolder)
        RunCount = 1;
    else
        ++RunCount;
    LastFolder = folder;
    // Equality, not "at least", makes a run trigger once. With a threshold of 3, the third image
    // adds the folder and the fourth does nothing until another folder resets the count.
    if (RunCount != Threshold)
        return;
    if (list.count() >= MaxEntries) {
        // A maximum of 0 keeps nothing.
        if (list.count() == 0)
            return;
        // takeItem hands ownership to the caller, so the item must be deleted here.
        delete list.takeItem(list.count() - 1);
    }
    AddOrMove(folder, list);
    if (AddToMyPhotos)
        AddToMyPhotos(folder);
    // The rows have changed, so icons built earlier no longer match them.
    IconsCurrent = false;
    SortList(list);
}

void CLHistorico::AddOrMove(const QString& folder, QListWidget& list)
{
    // Drops the trailing "/", which the caller must supply: "/a/b/" is stored as "/a/b" and
    // captioned "b".
    const QString path = folder.left(folder.size() - 1);
    for (int i = 0; i < list.count(); ++i) {
        if (HistoryItems::SubItem(list.item(i), 1).trimmed() == path.trimmed()) {
            delete list.takeItem(i);
            // Leaving the loop at once matters, since the removal has shifted the rows.
            break;
        }
    }
    QListWidgetItem* item = HistoryItems::Append(list, 0, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    HistoryItems::SetSubItem(item, 0, DateTimeText(Now()));
    HistoryItems::SetSubItem(item, 1, path);
}

// Takes the items out without deleting them, sorts the pointers by parsed time and puts them back,
// so sub-items and icon indexes survive.
void CLHistorico::SortList(QListWidget& list)
{
    struct Entry {
        QDateTime when;
        QListWidgetItem* item;
    };
    std::vector<Entry> entries;
    const int current = list.currentRow();
    // Remembered as a pointer because the row number changes with the sort.
    QListWidgetItem* currentItem = current >= 0 ? list.item(current) : nullptr;
    while (list.count() > 0) {
        QListWidgetItem* item = list.takeItem(0);
        entries.push_back({ParseDateTimeText(HistoryItems::SubItem(item, 0)), item});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Valid times come before invalid ones; the stable sort keeps entries with equal times in
        // their previous order.
        if (a.when.isValid() != b.when.isValid())
            return a.when.isValid();
        return a.when > b.when;
    });
    for (const Entry& e : entries)
        list.addItem(e.item);
    if (currentItem)
        list.setCurrentItem(currentItem);
}
