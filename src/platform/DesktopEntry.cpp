/*
 * Writes the text of a desktop entry and reads back which program such an entry starts. Writing
 * quotes the path, doubles percent signs and then doubles backslashes; reading undoes the
 * backslash doubling first, then the quoting, and the percent signs last. A change to one side
 * needs its match on the other. The existence check builds on the reader and adds a file or PATH
 * lookup.
 */
#include "platform/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString desktopEntryId()
{
    return QStringLiteral("pictrova.desktop");
}

QString desktopEntryExec(const QString& programPath)
{
    // A path with reserved characters is double-quoted, with '"', '`', '$'
    // and '\' escaped by a backslash.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (const QChar c : programPath)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString exec = programPath;
    if (needsQuotes) {
        exec.clear();
        for (const QChar c : programPath) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                exec += QLatin1Char('\\');
            exec += c;
        }
        exec = QLatin1Char('"') + exec + QLatin1Char('"');
    }
    // "%" is the field-code character: a literal one is doubled. The file
    // format then escapes every backslash once more.
    exec.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Must follow the quoting, so that the backslashes added there are doubled too: /opt/a$b is
    // first "/opt/a\$b" and ends as "/opt/a\\$b".
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // Appended last, because the percent doubling above would turn the field code into a literal
    // %%f.
    return exec + QStringLiteral(" %f");
}

QByteArray desktopEntryText(const QString& programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Pictrova\n"
                          "GenericName=Visualizador de fotos\n"
                          "Comment=Visualize, ajuste e organize suas fotos\n"
                          "Icon=pictrova\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "Categories=Graphics;Viewer;Photography;\n"
                          "MimeType=image/jpeg;image/gif;image/png;image/bmp;image/wmf;\n")
        .arg(desktopEntryExec(programPath))
        .toUtf8();
}

namespace {

// The escapes of a desktop file's string values.
QString UnescapeValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            c = next == QLatin1Char('s')   ? QChar(QLatin1Char(' '))
                : next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                           : next;
        }
        out += c;
    }
    return out;
}

// The first word of an Exec command line: a quoted one with its backslash
// escapes undone, else everything up to the first blank.
QString FirstArgument(const QString& command)
{
    QString word;
    if (command.startsWith(QLatin1Char('"'))) {
        // Stops at the first quote without a backslash before it, so arguments such as %f are left
        // out; if the closing quote is missing, the rest of the command is taken.
        for (qsizetype i = 1; i < command.size() && command.at(i) != QLatin1Char('"'); ++i) {
            if (command.at(i) == QLatin1Char('\\') && i + 1 < command.size())
                ++i;
            word += command.at(i);
        }
    } else {
        word = command.section(QLatin1Char(' '), 0, 0);
    }
    return word.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

} // namespace

QString desktopEntryProgram(const QByteArray& text)
{
    bool inEntry = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Each group header sets the flag anew, so an Exec line under another group is passed
            // over.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // The key is compared whole, so TryExec does not match, and the first Exec in the group
        // wins.
        if (inEntry && equals > 0 && line.left(equals).trimmed() == "Exec")
            return FirstArgument(UnescapeValue(QString::fromUtf8(line.mid(equals + 1).trimmed())));
    }
    return {};
}

bool desktopEntryProgramExists(const QString& desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString program = desktopEntryProgram(file.readAll());
    if (program.isEmpty())
        return false;
    if (!program.contains(QLatin1Char('/')))
        return !QStandardPaths::findExecutable(program).isEmpty();
    // A path with a slash skips the PATH search; a relative one is resolved against the current
    // directory.
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}

} // namespace platform
