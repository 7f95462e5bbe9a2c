#pragma once
// The user's own "mimeapps.list" ($XDG_CONFIG_HOME/mimeapps.list), edited by
// key: only the "[Default Applications]" line of the MIME type that changes is
// touched, so other entries, sections and comments stay as they were. System
// files are never read or written here.
#include <QString>
#include <QStringList>

class MimeAppsList {
public:
    static QString UserFilePath();

    // Reads the file; a missing file is an empty list. False when it exists
    // but cannot be read.
    bool Load();
    // Writes it back safely; false on failure (the file is left as it was).
    bool Save() const;

    // The value of "type=" in "[Default Applications]" ("" when none).
    QString Default(const QString& mimeType) const;
    // Sets that value, adding the line (and the section) when missing.
    void SetDefault(const QString& mimeType, const QString& desktopIds);
    // Removes the line, so the system's default applies again.
    void RemoveDefault(const QString& mimeType);

    const QStringList& Lines() const { return m_lines; }

private:
    // Index of the section header, or -1; end of the section (next header or end).
    int SectionStart() const;
    int SectionEnd(int start) const;
    int EntryLine(const QString& mimeType) const;

    QStringList m_lines;
};
