#include "core/InterfaceLanguage.h"

#include "core/ConfigStore.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

QLocale LocaleOfLanguageFile(const QString& languageFile)
{
    const QString name = QFileInfo(languageFile).completeBaseName();
    const QLocale locale(name);
    // QLocale falls back to C for names it does not know.
    if (name.isEmpty() || locale.language() == QLocale::C)
        return QLocale::c();
    return locale;
}

QLocale ApplyInterfaceLanguage(QCoreApplication& app)
{
    // Read only: the crawler starts this too and must not write the key.
    const ini::ReadResult read = ini::readValue(ConfigFilePath(), QStringLiteral("SYS CONFIG"), QStringLiteral("TEXT_PATH"));
    if (read.status != ini::ReadStatus::Found)
        return QLocale();
    const QLocale locale = LocaleOfLanguageFile(ExpandAppPath(read.value));
    if (locale.language() == QLocale::C)
        return QLocale();
    QLocale::setDefault(locale);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qt", "qtbase"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            break;
        }
        delete translator;
    }
    return locale;
}
