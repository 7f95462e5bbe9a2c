#pragma once
// The INI format of config.ini and the language file, read and written one
// value at a time with no copy kept in memory: "[SECTION]" lines open a
// section, "KEY=value" lines hold one value; section and key lookup ignore
// case and blanks around names and values are dropped. A missing file reads as
// empty and is created by the first write.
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

// Writes KEY=value into SECTION, replacing the key's line or appending it at the
// end of the section (the section is appended when missing). Lines are written
// with CR LF. Throws AppError when the file cannot be read or written.
void writeValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace ini
