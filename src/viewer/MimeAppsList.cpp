/*
 * Holds the user's mimeapps.list as plain text lines and edits single entries of its
 * default-applications section. Load fills the lines, lookups and edits work on them in memory,
 * and Save writes them all back, so a change reaches the disk once Save follows it. Default,
 * SetDefault and RemoveDefault find their line through EntryLine, which searches between
 * SectionStart and SectionEnd.
 */
#include "viewer/MimeAppsList.h"

#include "core/SafeWrite.h"
#include "core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
const QString Section = QStringLiteral("[Default Applications]");
}

QString MimeAppsList::UserFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

bool MimeAppsList::Load()
{
    // Cleared before the existence check, so a missing file leaves no lines from an earlier Load.
    m_lines.clear();
    if (!QFile::exists(UserFilePath()))
        return true;
    bool ok = false;
    const QString text = ReadTextFile(UserFilePath(), &ok);
    m_lines = SplitLines(text);
    return ok;
}

bool MimeAppsList::Save() const
{
    QDir().mkpath(QFileInfo(UserFilePath()).absolutePath());
    QString text;
    for (const QString& line : m_lines)
        text += line + QLatin1Char('\n');
    return WriteFileSafely(UserFilePath(), text.toUtf8(), false).ok;
}

int MimeAppsList::SectionStart() const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).trimmed() == Section)
            return i;
    return -1;
}

int MimeAppsList::SectionEnd(int start) const
{
    int end = start + 1;
    // The end is exclusive: header at 0, entries at 1 and 2, next header at 3 gives 3.
    while (end < m_lines.size() && !m_lines.at(end).trimmed().startsWith(QLatin1Char('[')))
        ++end;
    return end;
}

int MimeAppsList::EntryLine(const QString& mimeType) const
{
    const int start = SectionStart();
    if (start < 0)
        return -1;
    const int end = SectionEnd(start);
    for (int i = start + 1; i < end; ++i) {
        const QString& line = m_lines.at(i);
        const int equals = line.indexOf(QLatin1Char('='));
        // A position of -1 (no sign) or 0 (no key) is skipped.
        if (equals > 0 && line.left(equals).trimmed() == mimeType)
            return i;
    }
    return -1;
}

QString MimeAppsList::Default(const QString& mimeType) const
{
    const int i = EntryLine(mimeType);
    if (i < 0)
        return {};
    const QString& line = m_lines.at(i);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void MimeAppsList::SetDefault(const QString& mimeType, const QString& desktopIds)
{
    const QString entry = mimeType + QLatin1Char('=') + desktopIds;
    const int i = EntryLine(mimeType);
    if (i >= 0) {
        m_lines[i] = entry;
        return;
    }
    int start = SectionStart();
    if (start < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << Section;
        start = static_cast<int>(m_lines.size()) - 1;
    }
    // After the section's last entry, before any blank lines that close it.
    int at = SectionEnd(start);
    // With the header at 0, an entry at 1, a blank at 2 and the next header at 3, at drops from 3
    // to 2.
    while (at > start + 1 && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    m_lines.insert(at, entry);
}

void MimeAppsList::RemoveDefault(const QString& mimeType)
{
    const int i = EntryLine(mimeType);
    if (i >= 0)
        m_lines.removeAt(i);
}
