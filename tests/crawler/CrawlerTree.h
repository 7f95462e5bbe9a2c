#pragma once
// Small folder trees for the crawler tests, built from raw byte paths so
// names that are not valid UTF-8 can be made too.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace crawler_test {

// Creates the folder and its missing parents.
void MakeFolder(const QByteArray& path);
// Creates (or resizes) a file of size bytes, its folder first.
void MakeFile(const QByteArray& path, qint64 size);
// Removes the tree at path by its raw names when it goes out of scope: the
// temporary data folder's own clean-up cannot remove names that are not UTF-8.
struct TreeRemover {
    QByteArray path;
    ~TreeRemover();
};
// Sets the last-write time of a file or folder to noon of day (local time).
void SetDay(const QByteArray& path, const QDate& day);
// The names in a folder in the order the file system lists them ("." names left out).
QList<QByteArray> ListingOrder(const QByteArray& folder);
// A folder holding `files` small ".jpg" files and the sub-folder "Sub" with
// three files of 20,481 bytes, where the `before` files listed just before
// "Sub" and the `after` files listed just after it are grown to 20,481 bytes.
// Needs the file system's listing order, so it retries with a new folder
// (hiding the failed ones behind a leading ".") until "Sub" has room on both
// sides. Returns the folder's path.
QByteArray InterruptedFolder(const QByteArray& parent, const QByteArray& name, int files, int before, int after);

} // namespace crawler_test
