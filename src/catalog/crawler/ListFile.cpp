#include "catalog/crawler/ListFile.h"

#include "core/FileHelpers.h"

#include <QDateTime>
#include <string>
#include <sys/stat.h>

namespace crawler {

QString DateSeparator(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return QStringLiteral("/");
}

QDate FolderDay(std::string_view folder)
{
    std::string path(folder);
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return ZeroFileDay();
    return QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).date();
}

QString ListLine(const QDate& day, const QString& folder, const QLocale& locale)
{
    const QDate d = day.isValid() ? day : ZeroFileDay();
    const QString sep = DateSeparator(locale);
    const auto digits = [](int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); };
    return digits(d.year(), 4) + sep + digits(d.month(), 2) + sep + digits(d.day(), 2) + QStringLiteral(" -> #")
           + folder;
}

QByteArray ListFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

WriteResult WriteFoundFolders(const QString& path, const QStringList& lines)
{
    return WriteFileSafely(path, ListFileBytes(lines), false);
}

} // namespace crawler
