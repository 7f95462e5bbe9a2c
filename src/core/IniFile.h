#pragma once
// The INI format of config.ini and the language file, read and written one
// value at a time: "[SECTION]" lines open a section, "KEY=value" lines hold
// one value; section and key lookup ignore case and blanks around names and
// values are dropped. A missing file reads as empty and is created by the
// first write. A parsed copy of the files read last is kept while the file on
// disk stays the same (same inode, size and times), so every read still sees
// the file as it is now.
#include <QHash>
#include <QString>
#include <optional>

namespace ini {

enum class ReadStatus { Found, Missing, Unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QString value;  // when Found
    QString error;  // when Unreadable: the system's message
};

ReadResult readValue(const QString& path, const QString& section, const QString& key);

// A whole file read once, for callers that look up many values of one file.
// Names ignore case, the first of a repeated key wins.
class Document {
public:
    ReadStatus status = ReadStatus::Missing; // Found when the file was read
    QString error;                           // when Unreadable
    std::optional<QString> value(const QString& section, const QString& key) const;

private:
    friend Document readDocument(const QString& path);
    static Document parse(const QString& path); // from disk, nothing kept
    QHash<QString, QString> m_values; // case-folded "section\nkey" -> value
};

Document readDocument(const QString& path);

// Writes KEY=value into SECTION, replacing the key's line or appending it at the
// end of the section (the section is appended when missing). Lines are written
// with CR LF; a key whose line already reads KEY=value leaves the file as it
// is. Throws AppError when the file cannot be read or written.
void writeValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace ini
