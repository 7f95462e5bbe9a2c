/*
 * Builds the list of folders for an editable combo box and selects the current one. Entries are
 * compared as text, so each gets a trailing "/" first.
 */
#include "viewer/AddressBox.h"

#include "core/FileHelpers.h"

#include <QComboBox>
#include <QDir>
#include <QSignalBlocker>
#include <QStyle>

namespace {
QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
} // namespace

QStringList AddressBoxFolders(const QString& folder, const QString& home, const QStringList& mountPoints)
{
    QStringList folders;
    if (folder.startsWith(QLatin1Char('/'))) {
        // Climbs until a folder is its own parent, prepending each: "/home/user" gives "/",
        // "/home/", "/home/user/". A path not starting with "/" adds nothing.
        for (QString f = withSlash(folder);; f = ParentFolder(f)) {
            folders.prepend(f);
            if (ParentFolder(f) == f)
                break;
        }
    }
    for (const QString& other : QStringList{home} + mountPoints) {
        if (other.isEmpty())
            continue;
        const QString entry = withSlash(other);
        if (!folders.contains(entry))
            folders << entry;
    }
    return folders;
}

void PointAddressBoxAt(QComboBox& box, const QString& folder)
{
    const QString home = withSlash(QDir::homePath());
    const QStringList mounts = DriveList().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList folders = AddressBoxFolders(folder, home, mounts);
    const QSignalBlocker blocker(&box);
    box.clear();
    QStyle* style = box.style();
    for (const QString& entry : folders) {
        QStyle::StandardPixmap icon = QStyle::SP_DirIcon;
        // Home is tested first, so it keeps its own icon even when it is also a mount point.
        if (entry == home)
            icon = QStyle::SP_DirHomeIcon;
        else if (mounts.contains(entry))
            icon = QStyle::SP_DriveHDIcon;
        box.addItem(style->standardIcon(icon), entry);
    }
    const int index = box.findText(withSlash(folder));
    // withSlash turns an empty folder into "/", which may be listed; the test keeps the text empty
    // instead.
    if (index >= 0 && !folder.isEmpty())
        box.setCurrentIndex(index);
    else
        box.setEditText(folder);
}
