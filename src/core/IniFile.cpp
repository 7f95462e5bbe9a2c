#include "core/IniFile.h"

#include "core/AppError.h"
#include "core/SafeWrite.h"
#include "core/TextCodec.h"

#include <QFile>
#include <QFileInfo>

namespace ini {

namespace {

struct Loaded {
    bool exists = false;
    bool readable = true;
    QString error;
    QStringList lines;
};

Loaded load(const QString& path)
{
    Loaded out;
    QFile f(path);
    if (!f.exists())
        return out;
    out.exists = true;
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly)) {
        out.readable = false;
        out.error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, f.errorString());
        return out;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFile::NoError) {
        out.readable = false;
        out.error = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, f.errorString());
        return out;
    }
    out.lines = SplitLines(DecodeText(bytes));
    return out;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Splits "key=value"; false for comments and lines without "=".
bool splitKey(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}

} // namespace

ReadResult readValue(const QString& path, const QString& section, const QString& key)
{
    const Loaded file = load(path);
    if (!file.readable)
        return {ReadStatus::Unreadable, {}, file.error};
    bool inSection = false;
    for (const QString& line : file.lines) {
        if (const auto name = sectionOf(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        QString k, v;
        if (inSection && splitKey(line, &k, &v) && sameName(k, key))
            return {ReadStatus::Found, v, {}};
    }
    return {};
}

namespace {

QString documentKey(const QString& section, const QString& key)
{
    return section.toLower() + QLatin1Char('\n') + key.toLower();
}

} // namespace

std::optional<QString> Document::value(const QString& section, const QString& key) const
{
    const auto found = m_values.constFind(documentKey(section, key));
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

Document readDocument(const QString& path)
{
    Document document;
    const Loaded file = load(path);
    if (!file.readable) {
        document.status = ReadStatus::Unreadable;
        document.error = file.error;
        return document;
    }
    if (!file.exists)
        return document;
    document.status = ReadStatus::Found;
    QString section;
    bool inSection = false; // keys before the first section belong to none
    for (const QString& line : file.lines) {
        if (const auto name = sectionOf(line)) {
            section = *name;
            inSection = true;
            continue;
        }
        QString k, v;
        if (!inSection || !splitKey(line, &k, &v))
            continue;
        const QString key = documentKey(section, k);
        if (!document.m_values.contains(key)) // the first one wins, as in readValue
            document.m_values.insert(key, v);
    }
    return document;
}

void writeValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    const Loaded file = load(path);
    if (!file.readable)
        throw AppError(file.error);
    QStringList lines = file.lines;
    const QString entry = key + QLatin1Char('=') + value;

    qsizetype sectionLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines[i]);
        if (name && sameName(*name, section)) {
            sectionLine = i;
            break;
        }
    }
    if (sectionLine < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else {
        qsizetype lastContent = sectionLine;
        bool replaced = false;
        for (qsizetype i = sectionLine + 1; i < lines.size(); ++i) {
            if (sectionOf(lines[i]))
                break;
            QString k;
            if (splitKey(lines[i], &k, nullptr) && sameName(k, key)) {
                lines[i] = entry;
                replaced = true;
                break;
            }
            if (!lines[i].trimmed().isEmpty())
                lastContent = i;
        }
        if (!replaced)
            lines.insert(lastContent + 1, entry);
    }

    QByteArray bytes = lines.join(QLatin1String("\r\n")).toUtf8();
    bytes += "\r\n";
    const WriteResult written = WriteFileSafely(path, bytes, /*durable=*/false);
    if (!written.ok)
        throw AppError(QStringLiteral("Não foi possível gravar no arquivo %1: %2").arg(path, written.error));
}

} // namespace ini
