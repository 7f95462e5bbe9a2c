/*
 * Expands rename patterns into file names and proposes a first pattern from an existing name.
 */
#include "batch/RenamePattern.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

QString replaced(QString text, const char* token, const QString& value)
{
    return text.replace(QLatin1String(token), value, Qt::CaseInsensitive);
}

} // namespace

QString RenamedName(const QString& pattern, int index, int count, const QString& path)
{
    // The count sets the width: with 120 entries, index 4 gives "005".
    const int digits = static_cast<int>(QString::number(count).size());
    QString name = replaced(pattern, "%n", QStringLiteral("%1").arg(index + 1, digits, 10, QLatin1Char('0')));
    const QFileInfo file(path);
    // "%n" needs no file, so it is already filled in when the other tokens are left alone.
    if (!file.exists())
        return name;
    const QDate day = file.lastModified().date();
    name = replaced(name, "%dd", QStringLiteral("%1").arg(day.day(), 2, 10, QLatin1Char('0')));
    name = replaced(name, "%mm", QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0')));
    name = replaced(name, "%yyyy", QStringLiteral("%1").arg(day.year(), 4, 10, QLatin1Char('0')));
    return replaced(name, "%s", QString::number(file.size() / 1024));
}

QString StartingRenamePattern(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // "a.jpg.jpg" has the extension ".jpg", first found after "a", so the pattern is "a %n.jpg". A
    // name without a dot is kept whole.
    const QString stem = extension.isEmpty() ? name : name.left(name.indexOf(extension));
    return stem + QStringLiteral(" %n") + extension;
}
