#pragma once
// The interface language is the language file's name ("lang/pt_BR.ini" is
// Brazilian Portuguese). Dates and numbers shown by the program, and Qt's own
// dialogs and buttons, follow it rather than the system's locale, so the whole
// interface reads in one language.
#include <QLocale>
#include <QString>

class QCoreApplication;

// The locale named by a language file's base name; the C locale
// when the name is no known language.
QLocale LocaleOfLanguageFile(const QString& languageFile);

// Makes the interface language the default locale and installs Qt's own
// translations for it (the "qt" catalogue, or "qtbase" alone), from Qt's
// translation folder. Without translations the program runs in English
// buttons, as before. Returns the locale applied.
QLocale ApplyInterfaceLanguage(QCoreApplication& app);
