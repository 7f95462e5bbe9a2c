/*
 * Looks up interface texts in the language file named by "Text_Path" in config.ini and adds
 * missing ones to it. The free GetText uses the facade's CLLang or a temporary one; the member
 * GetText asks ReadLangConfig for the path, then reads the file. Both members catch AppError, so a
 * failed lookup yields kNotFoundText instead of an exception.
 */
#include "core/CLLang.h"

#include "core/AppError.h"
#include "core/CLFacade.h"
#include "core/ConfigStore.h"
#include "core/IniFile.h"
#include "core/TdtmPrincipal.h"

#include <QDir>

const QString kNotFoundText = QStringLiteral("not found text");

namespace {
const QString kLineBreakMark = QStringLiteral("#13#10");
}

QString CLLang::ReadLangConfig(const QString& key)
{
    try {
        if (m_configFile.isEmpty())
            m_configFile = ConfigFilePath();
        const QString section = QStringLiteral("SYS CONFIG");
        const QString k = key.toUpper();
        const ini::ReadResult read = ini::readValue(m_configFile, section, k);
        if (read.status == ini::ReadStatus::Unreadable)
            return kNotFoundText;
        const QString value = ExpandAppPath(read.status == ini::ReadStatus::Found ? read.value : kNotFoundText);
        // True for a missing key and for one already holding the mark. An unreadable file has
        // returned earlier and is not written to.
        if (value == kNotFoundText)
            ini::writeValue(m_configFile, section, k, kNotFoundText);
        return value;
    } catch (const AppError&) {
        return kNotFoundText;
    }
}

QString CLLang::GetText(const QString& section, const QString& number, const QString& defaultText)
{
    QString stored = defaultText;
    // CR LF must be replaced first; otherwise the second pass would leave a stray CR before the
    // mark. "a\r\nb" becomes "a#13#10b".
    stored.replace(QLatin1String("\r\n"), kLineBreakMark).replace(QLatin1Char('\n'), kLineBreakMark);

    QString result;
    try {
        const QString path = ReadLangConfig(QStringLiteral("Text_Path"));
        // A relative path is placed under AppFolder(), which ends in a slash. Later changes to
        // "Text_Path" have no effect on this object.
        if (m_languageFile.isEmpty())
            m_languageFile = QDir::isAbsolutePath(path) ? path : AppFolder() + path;
        const ini::ReadResult read = ini::readValue(m_languageFile, section, number);
        if (read.status == ini::ReadStatus::Unreadable)
            throw AppError(read.error);
        const QString value = read.status == ini::ReadStatus::Found ? read.value : kNotFoundText;
        // A stored "not found text" counts as missing, so a later call with a real default
        // replaces it.
        if (value != kNotFoundText) {
            result = value;
        } else if (!stored.isEmpty()) {
            ini::writeValue(m_languageFile, section, number, stored);
            result = stored;
        }
    } catch (const AppError&) {
        result = kNotFoundText;
    }
    // Applied to stored and default texts alike, so a default with CR LF comes back with plain
    // "\n" from the first lookup on.
    return result.replace(kLineBreakMark, QLatin1String("\n"));
}

QString GetText(const QString& section, const QString& number, const QString& defaultText)
{
    if (TdtmPrincipal* dm = dtmPrincipal())
        if (CLLang* lang = dm->Facade().Find<CLLang>())
            return lang->GetText(section, number, defaultText);
    // Before the data module exists (and in tests without one) each lookup
    // starts afresh, so the language file follows the current data folder.
    return CLLang().GetText(section, number, defaultText);
}
