/*
 * Formats the found folders as text lines and replaces the list file with them; the separator is
 * worked out once by the caller and passed to each ListLine call.
 */
#include "catalog/crawler/ListFile.h"

#include "core/FileHelpers.h"

namespace crawler {

QString DateSeparator(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    bool quoted = false;
    // Takes the first character that is neither letter nor blank outside quoted text: "dd/MM/yyyy"
    // gives "/", while literal words between apostrophes are passed over.
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return QStringLiteral("/");
}

QString ListLine(const QDate& day, const QString& folder, const QString& sep)
{
    const QDate d = day.isValid() ? day : ZeroFileDay();
    // Pads with zeros, so 7 March 2005 becomes 2005/03/07.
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
