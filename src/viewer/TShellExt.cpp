#include "viewer/TShellExt.h"

#include "core/SafeWrite.h"
#include "platform/DesktopEntry.h"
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

bool TShellExt::EnsureDesktopFile(const QString& programPath)
{
    // An entry on the desktop's search path (an installed one) is used as it
    // is, unless the program it starts is gone (a copy since moved or
    // deleted): then ours goes into the user's folder, first on that path.
    const QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, platform::desktopEntryId());
    if (!found.isEmpty() && platform::desktopEntryProgramExists(found))
        return true;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QDir().mkpath(folder);
    return WriteFileSafely(folder + QLatin1Char('/') + platform::desktopEntryId(), platform::desktopEntryText(programPath),
                           false)
        .ok;
}
