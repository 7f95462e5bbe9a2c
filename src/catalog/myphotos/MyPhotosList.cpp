/*
 * Decides which lines of the crawler's list become folders on the page, and in what order.
 * FolderCandidates sorts the lines, runs each through PassesFilter when a filter is given and cuts
 * out the folder; ShownOnDrives then judges a single entry by extension, existence and drive.
 * Nothing here keeps state or opens the list file, and the folder test is passed in by the caller.
 */
#include "catalog/myphotos/MyPhotosList.h"

#include "catalog/myphotos/MyPhotosTexts.h"
#include "core/FileHelpers.h"
#include "core/FormatText.h"

#include <QLocale>

const QString kListSeparator = QStringLiteral(" -> #");
const QString kEmptyFilter = QStringLiteral("#1#2");

namespace {

const QString kShownExtensions = QStringLiteral("jpeg jpg gif bmp wmf ico png");

// A run of decimal digits only (no sign, no blanks).
std::optional<int> digits(const QString& text)
{
    // An empty piece comes from a line too short to hold the date and must not be read as 0.
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toInt();
}

QDate filterDate(const QString& text)
{
    const QDate date = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
    return date.isValid() ? date : ZeroFileDay();
}

// The extension of the last name of a path, lower-cased, without dots.
QString bareExtension(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the whole path is the name. Looking only at the
    // last name keeps "/fotos.jpg/a" from having an extension.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).remove(QLatin1Char('.')).toLower();
}

} // namespace

std::optional<QDate> ListDate(const QString& line)
{
    const auto year = digits(line.mid(0, 4));
    const auto month = digits(line.mid(5, 2));
    const auto day = digits(line.mid(8, 2));
    if (!year || !month || !day || line.mid(0, 4).size() != 4)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QString> LineFolder(const QString& line)
{
    const qsizetype at = line.indexOf(kListSeparator);
    if (at < 0)
        return std::nullopt;
    return line.mid(at + kListSeparator.size());
}

FilterPieces SplitFilter(const QString& filter)
{
    QString text = filter;
    // Both markers become a line break, so one split yields the pieces: "#1#2cat" gives two empty
    // dates and "cat", and "#1#2" gives three empty pieces.
    text.replace(QStringLiteral("#1"), QStringLiteral("\n")).replace(QStringLiteral("#2"), QStringLiteral("\n"));
    const QStringList pieces = text.split(QLatin1Char('\n'));
    return {pieces.value(0), pieces.value(1), pieces.value(2)};
}

QString JoinFilter(const QString& start, const QString& end, const QString& text)
{
    return start + QStringLiteral("#1") + end + QStringLiteral("#2") + text;
}

bool PassesFilter(const QString& line, const QString& filter)
{
    const FilterPieces f = SplitFilter(filter);
    // Tested before the line is parsed, so without criteria even a line with no date or folder
    // passes.
    if (!f.HasDateRange() && !f.HasText())
        return true;
    const std::optional<QString> folder = LineFolder(line);
    const std::optional<QDate> date = ListDate(line.left(line.indexOf(kListSeparator)));
    if (!folder || !date)
        return false;
    if (f.HasDateRange() && (*date < filterDate(f.start) || *date > filterDate(f.end)))
        return false;
    if (f.HasText() && !folder->toLower().contains(f.text.trimmed().toLower()))
        return false;
    return true;
}

QString DescribeFilter(const QString& filter)
{
    const FilterPieces f = SplitFilter(filter);
    QString description;
    if (!f.start.trimmed().isEmpty())
        description = FormatText(MyPhotosText(6301, QStringLiteral("Pastas criadas entre %s e %s.")), {f.start, f.end});
    if (!f.text.trimmed().isEmpty())
        description += FormatText(MyPhotosText(6302, QStringLiteral("Contendo o texto \"%s\".")), {f.text});
    return description;
}

QStringList FolderCandidates(QStringList lines, const QString& filter,
                             const std::function<bool(const QString&)>& isFolder)
{
    // Each line starts with its date, year first, so sorting by text also sorts by day; lines that
    // compare equal keep their order.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList existing, others;
    for (const QString& line : std::as_const(lines)) {
        if (!filter.isEmpty() && !PassesFilter(line, filter))
            continue;
        if (line == QLatin1String(".") || line == QLatin1String(".."))
            continue;
        const std::optional<QString> folder = LineFolder(line);
        if (!folder)
            continue;
        // Prepending reverses the order for existing folders only: with /gone from 2022, /a from
        // 2023 and /b from 2024, where /gone no longer exists, the result is /b, /a, /gone.
        if (isFolder(*folder))
            existing.prepend(*folder);
        else
            others.append(*folder);
    }
    return existing + others;
}

QString DriveOf(const QString& path, const QStringList& drives)
{
    QString best;
    // Nested roots can all match, so the longest wins: with "/" and "/mnt/usb", the path
    // "/mnt/usb/x" belongs to "/mnt/usb".
    for (const QString& drive : drives)
        if (!drive.isEmpty() && path.startsWith(drive) && drive.size() > best.size())
            best = drive;
    return best;
}

bool ShownOnDrives(const QString& path, const QStringList& drives, const QStringList& tickedDrives,
                   const std::function<bool(const QString&)>& isFolder)
{
    const QString extension = bareExtension(path);
    const bool folder = !path.contains(QStringLiteral("//")) && isFolder(path);
    // The empty check matters because the extension is looked up with contains(), which is true
    // for an empty string; without it, any entry lacking an extension would pass as an image.
    if (!(!extension.isEmpty() && kShownExtensions.contains(extension)) && !folder)
        return false;
    const QString drive = DriveOf(path, drives);
    return !drive.isEmpty() && tickedDrives.contains(drive);
}
