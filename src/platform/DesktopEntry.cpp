#include "platform/DesktopEntry.h"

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
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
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

} // namespace platform
