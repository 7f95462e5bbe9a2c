#pragma once
// Interface texts: every caption, hint and message can be replaced by a text
// from the language file, looked up by section and number. A text missing
// from the file is written back with the caller's default, so running the
// program fills the file with every text it asked for. Each lookup sees the
// file as it is on disk (the parsed file is kept only while it is unchanged).
#include <QString>

class CLLang {
public:
    // The text (section, number); "\n" inside it is stored as "#13#10".
    // Missing with a non-empty default: the default is written back and
    // returned; missing with an empty default: the empty text. Any failure of
    // the lookup gives "not found text".
    QString GetText(const QString& section, const QString& number, const QString& defaultText);
    // A "SYS CONFIG" key of config.ini read for the service itself ("Text_Path"),
    // "<APP_PATH>" expanded; missing: "not found text", written into the key.
    QString ReadLangConfig(const QString& key);

    // The language file in use (fixed at the first lookup for the whole run).
    QString LanguageFilePath() const { return m_languageFile; }

private:
    QString m_configFile;   // fixed at the first ReadLangConfig
    QString m_languageFile; // fixed at the first GetText
};

// The text marking a missing value, also the result of a failed lookup.
extern const QString kNotFoundText;

// GetText of the facade's CLLang (or of a fresh one when no data module exists).
QString GetText(const QString& section, const QString& number, const QString& defaultText = QString());
