#pragma once
// File names of the thumbnail cache. A name carries the last-write stamp of
// the image (or of a folder's first images), so a changed file gets a new
// entry. Separators ("/" and "\") become "_" and ":" becomes "-". A name is
// at most 255 bytes in UTF-8 (the file-name limit of Linux file systems).
#include <QString>
#include <QStringList>

// The extensions a folder preview and the file list take, tested as text:
// a name's lower-cased extension (dot included) must occur in this string.
extern const QString kImageExtensions; // ".jpg.jpeg.gif.png.bmp.ico.wmf.heic.heif.avif.webp.tiff"

// Up to four image names of the folder in enumeration order (every entry
// other than "." and ".." whose lower-cased extension occurs in
// kImageExtensions).
QStringList FirstImages(const QString& folder);

// Image tile: FileStampOf(path) in decimal, then the path with separators
// and ":" replaced, then ".jpg"; with "[pcvmf]" in front unless viewMode is 1
// (focal thumbnails, and tiles made outside the grid). Fitted with
// FitCacheName.
QString ImageCacheName(const QString& path, int viewMode);

// Folder tile: "[fld]" + the folder (with its trailing "/") + stamp and name
// of each of its first images, the last found first; line breaks and "."
// removed, separators and ":" replaced, cut to 230 characters, ".jpg"
// appended; a result longer than 200 characters loses every vowel a, e, i,
// o, u in either case. Fitted with FitCacheName.
QString FolderCacheName(const QString& folder);

// A cache name as it stands when its UTF-8 form fits in 255 bytes. A longer
// one is cut on a character boundary and ends in "~", 16 hexadecimal digits
// of the SHA-1 of the whole name, and ".jpg", 255 bytes in all, so two long
// names that share their beginning still get files of their own.
QString FitCacheName(const QString& name);
