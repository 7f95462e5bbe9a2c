#pragma once
// The rules of the viewer's file list, free of widgets: which entries of a
// folder are listed, the row texts, the icon of each extension, the "_n" name
// of a copy that must not overwrite, and the check of names typed by the user.
#include <QDateTime>
#include <QList>
#include <QString>

// The extensions the list shows. An entry is listed when its lower-cased
// extension (dot included) occurs anywhere in this text, so ".jpe" is listed.
inline constexpr const char* kListedExtensions = ".jpg.jpeg.gif.png.bmp.ico.wmf.heic.heif.avif.webp.tiff";

struct FileListEntry {
    QString name;     // caption
    QString path;     // folder + name
    bool isFolder = false;
    int iconIndex = -1; // index into the window's extension icons; -1 none
    QString sizeText; // sub-item 0 (empty for a folder)
    QString typeText; // sub-item 1 (always empty)
    QString dateText; // sub-item 2, "dd/MM/yyyy"
    QDateTime modified; // the last-write time the date is written from
};

// The extension of a file name from its last "." (dot included), as typed;
// empty without a ".".
QString FileExtension(const QString& name);
// True when the lower-cased extension occurs in kListedExtensions.
bool IsListedExtension(const QString& name);
// 1 ".jpg"/".jpeg" and the camera and web formats (HEIC, HEIF, AVIF, WebP,
// TIFF), 2 ".bmp", 3 ".gif", 4 ".wmf", 5 ".png", 6 ".ico"; -1 otherwise.
int ExtensionIconIndex(const QString& name);
// (bytes div 1024) + 1 followed by "KB": an empty file shows "1KB", 1 023
// bytes "1KB", 1 024 bytes "2KB".
QString FileSizeText(qint64 bytes);

// The entries of folder (with or without trailing "/") in file-system order
// that the list shows: sub-folders (whatever their name, a "." included) and
// files with a listed extension. An unreadable folder gives what could be
// read (nothing).
QList<FileListEntry> ListFolder(const QString& folder);

// Where a copy of a file goes without overwriting: destination itself when
// free, else the first free "name_n.ext" for n = 1..1000; empty when all are
// taken.
QString FreeCopyTarget(const QString& destination);

// A name typed for a file or folder stays inside its folder: not empty, no
// "/" or "\", not "." or "..", no control characters.
bool IsPlainEntryName(const QString& name);
