#pragma once
// The viewer's address box: an editable list of folders to go to, as a
// shell's address box offers them.
#include <QString>
#include <QStringList>

class QComboBox;

// The folders the box lists for a folder (with or without trailing "/"): the
// way down from "/" to the folder itself, then the home folder and the mount
// points not already on that way. Every entry ends with "/".
QStringList AddressBoxFolders(const QString& folder, const QString& home, const QStringList& mountPoints);

// Fills the box for the folder (the user's home and the mounted file systems
// added) and shows the folder as its text. Emits no signal of the box.
void PointAddressBoxAt(QComboBox& box, const QString& folder);
