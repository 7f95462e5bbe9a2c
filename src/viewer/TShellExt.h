#pragma once
// The association of one file extension with a program, on the freedesktop
// model: the extension's MIME type, and the desktop file id the user's own
// mimeapps.list names as its default ("" when the user has chosen none and the
// system's default applies).
#include <QString>

class TShellExt {
public:
    // With or without the leading dot (one is added when missing).
    void SetExtension(const QString& extension);
    const QString& Extension() const { return m_extension; }
    // The extension's MIME type ("image/jpeg" for ".jpg" and ".jpeg").
    QString MimeType() const;

    // Reads OpenWith from the user's mimeapps.list; false when the extension
    // has no MIME type or the list cannot be read.
    bool ReadAssociation();
    // Makes desktopId the default for the extension's MIME type; an empty id
    // removes the user's choice. False when the list cannot be written.
    bool WriteAssociation(const QString& desktopId);

    QString OpenWith;

    // The program's desktop file (platform::desktopEntryId()): an installed
    // one is used as it is while the program it starts exists; otherwise one
    // that starts programPath is written into the user's applications folder.
    // False when that cannot be written.
    static bool EnsureDesktopFile(const QString& programPath);

private:
    QString m_extension;
};
