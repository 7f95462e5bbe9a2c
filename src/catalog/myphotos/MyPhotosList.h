#pragma once
// The rules of the My Photos list: list lines "<date> -> #<folder>" (written
// by the crawler), filters "<start>#1<end>#2<text>", which lines a filter
// lets through, and which folders the page shows and in what order.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// " -> #", between the date and the folder of a list line.
extern const QString kListSeparator;

// The date at the start of a list line: year = characters 1-4, month 6-7,
// day 9-10, whatever stands between them; empty when these do not read as a
// valid date.
std::optional<QDate> ListDate(const QString& line);
// The folder of a list line: the text after the first separator; empty
// optional for a line without one.
std::optional<QString> LineFolder(const QString& line);

// A filter split at its markers ("#1" and "#2"); missing pieces are empty.
struct FilterPieces {
    QString start;
    QString end;
    QString text;
    bool HasDateRange() const { return !start.trimmed().isEmpty(); }
    bool HasText() const { return !text.trimmed().isEmpty(); }
};
FilterPieces SplitFilter(const QString& filter);
// start "#1" end "#2" text.
QString JoinFilter(const QString& start, const QString& end, const QString& text);
// A filter holding neither dates nor text.
extern const QString kEmptyFilter; // "#1#2"

// Whether a list line passes a filter. The filter's dates are read in the
// locale's short date format (an unreadable one counts as the zero date); a
// line passes the date range when start <= its date <= end and the text when
// its folder contains the trimmed text, ignoring letter case; it must pass
// every criterion the filter has. A line without a readable date or without a
// folder fails. A filter with neither criterion lets every line through.
bool PassesFilter(const QString& line, const QString& filter);

// "Pastas criadas entre <start> e <end>." and/or "Contendo o texto "<text>".",
// side by side without a blank; the pieces as stored (untrimmed).
QString DescribeFilter(const QString& filter);

// The folders of the list in the order the page shows them: lines sorted
// (ascending, ignoring case: oldest first), those failing the filter (when
// one is given) and "." / ".." left out; existing folders newest first, then
// the entries that are not existing folders in list order.
QStringList FolderCandidates(QStringList lines, const QString& filter,
                             const std::function<bool(const QString&)>& isFolder);

// The drive of a path: the longest root of `drives` that begins the path
// (exact letter case); empty when none does.
QString DriveOf(const QString& path, const QStringList& drives);
// Whether the page shows a candidate: an image-file entry (by its extension)
// or an existing folder (never one whose path holds "//"), lying on one of
// the ticked drives.
bool ShownOnDrives(const QString& path, const QStringList& drives, const QStringList& tickedDrives,
                   const std::function<bool(const QString&)>& isFolder);
