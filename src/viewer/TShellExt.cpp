#include "viewer/TShellExt.h"

#include "core/SafeWrite.h"
#include "viewer/MimeAppsList.h"

#include <QDir>
#include <QMimeDatabase>
#include <QStandardPaths>

void TShellExt::SetExtension(const QString& extension)
{
    m_extension = extension.trimmed();
    if (!m_extension.startsWith(QLatin1Char('.')))
        m_extension.prepend(QLatin1Char('.'));
}

QString TShellExt::MimeType() const
{
    // The dialog's six extensions by a fixed table, so the answer never hangs on
    // which MIME database the desktop provides; others through Qt's database.
    static const std::pair<const char*, const char*> known[] = {
        {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".gif", "image/gif"},
        {".png", "image/png"},  {".bmp", "image/bmp"},   {".wmf", "image/wmf"}};
    for (const auto& [extension, type] : known)
        if (m_extension.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(type);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + m_extension, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QString() : type.name();
}

bool TShellExt::ReadAssociation()
{
    OpenWith.clear();
    const QString type = MimeType();
    MimeAppsList list;
    if (type.isEmpty() || !list.Load())
        return false;
    OpenWith = list.Default(type);
    return true;
}

bool TShellExt::WriteAssociation(const QString& desktopId)
{
    const QString type = MimeType();
    MimeAppsList list;
    if (type.isEmpty() || !list.Load())
        return false;
    if (desktopId.isEmpty())
        list.RemoveDefault(type);
    else
        list.SetDefault(type, desktopId);
    return list.Save();
}

QString TShellExt::DesktopId()
{
    return QStringLiteral("pictrova.desktop");
}

QString TShellExt::ExecLine(const QString& programPath)
{
    // Desktop entry rules: a path with reserved characters is double-quoted,
    // with '"', '`', '$' and '\' escaped by a backslash.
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
    // "%" is the field-code character: a literal one is doubled. The desktop
    // file format then escapes every backslash once more.
    exec.replace(QLatin1Char('%'), QStringLiteral("%%"));
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return exec + QStringLiteral(" %f");
}

bool TShellExt::EnsureDesktopFile(const QString& programPath)
{
    if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, DesktopId()).isEmpty())
        return true;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QDir().mkpath(folder);
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Pictrova\n"
                                        "Comment=Visualize, ajuste e organize suas fotos\n"
                                        "Icon=pictrova\n"
                                        "Exec=%1\n"
                                        "Terminal=false\n"
                                        "Categories=Graphics;Viewer;Photography;\n"
                                        "MimeType=image/jpeg;image/gif;image/png;image/bmp;image/wmf;\n")
                             .arg(ExecLine(programPath));
    return WriteFileSafely(folder + QLatin1Char('/') + DesktopId(), text.toUtf8(), false).ok;
}
