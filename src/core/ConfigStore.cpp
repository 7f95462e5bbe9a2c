/*
 * Locates the data folder and reads and writes the settings in its config.ini. AppFolder chooses
 * the folder, ConfigFilePath derives the file from it, and the read and write functions pass
 * section and key to the ini functions in upper case. Reading can also write, since some defaults
 * are stored on the way. Failures are handled differently: ReadString shows a message, while
 * ReadBool and the write functions let AppError reach the caller.
 */
#include "core/ConfigStore.h"

#include "core/AppError.h"
#include "core/IniFile.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kSysConfig = QStringLiteral("SYS CONFIG");

// Turns "/data" and "/data//" into "/data/". The size test keeps the root "/" whole, and an empty
// text becomes "/".
QString withOneSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Copies the installed defaults into a new data folder, never over a file
// that is already there.
void seedFrom(const QString& defaults, const QString& target)
{
    QDirIterator it(defaults, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Keeps the subfolder structure: "sub/x.ini" below the defaults lands in "sub/x.ini" below
        // the target. The target must end in a slash, as the path is simply appended.
        const QString dest = target + QDir(defaults).relativeFilePath(source);
        QDir().mkpath(QFileInfo(dest).absolutePath());
        if (!QFileInfo::exists(dest))
            QFile::copy(source, dest);
    }
}

QString userDataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = withOneSlash(base + QStringLiteral("/pictrova"));
    // config.ini marks a folder that is already set up; while it exists, nothing is copied. If
    // only that file is gone, seeding runs again but leaves the other files alone.
    if (!QFileInfo::exists(folder + QStringLiteral("config.ini"))) {
        QDir().mkpath(folder);
        // `cmake --install` puts the program in PREFIX/bin and the defaults in
        // PREFIX/share/pictrova/defaults.
        const QString installed = QDir::cleanPath(ProgramFolder() + QStringLiteral("../share/pictrova/defaults"));
        if (QFileInfo(installed).isDir())
            seedFrom(installed, folder);
    }
    return folder;
}

} // namespace

QString ProgramFolder()
{
    return withOneSlash(QCoreApplication::applicationDirPath());
}

// Tries PICTROVA_HOME, then the program's folder if it holds a config.ini, then the user's own
// data folder. Every result ends in a slash, and callers append file names directly.
QString AppFolder()
{
    const QString home = qEnvironmentVariable("PICTROVA_HOME");
    if (!home.isEmpty())
        return withOneSlash(home);
    const QString program = ProgramFolder();
    if (QFileInfo::exists(program + QStringLiteral("config.ini")))
        return program;
    // Worked out once per run, so folder creation and seeding are not repeated. The two choices
    // above are checked anew on each call.
    static const QString user = userDataFolder();
    return user;
}

QString ConfigFilePath()
{
    return AppFolder() + QStringLiteral("config.ini");
}

// Replaces only the first placeholder, in any letter case; text without one is returned unchanged.
QString ExpandAppPath(const QString& text)
{
    static const QString placeholder = QStringLiteral("<APP_PATH>");
    const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    QString folder = AppFolder();
    // The placeholder is normally followed by its own slash: with the folder "/data/",
    // "<APP_PATH>/texts" becomes "/data/texts" rather than "/data//texts".
    folder.chop(1);
    QString out = text;
    out.replace(at, placeholder.size(), folder);
    return out;
}

QString ReadString(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString s = section.toUpper();
    const QString k = key.toUpper();
    const ini::ReadResult read = ini::readValue(ConfigFilePath(), s, k);
    // An unreadable file gives an empty text, not the default, after the message is shown.
    if (read.status == ini::ReadStatus::Unreadable) {
        platform::showPlainMessage(read.error);
        return {};
    }
    const QString result = ExpandAppPath(read.status == ini::ReadStatus::Found ? read.value : defaultValue);
    if (result == AppFolder()) {
        try {
            // The default is stored as passed in, so a placeholder in it is not frozen into a
            // fixed path.
            ini::writeValue(ConfigFilePath(), s, k, defaultValue);
        } catch (const AppError& e) {
            platform::showPlainMessage(e.text());
        }
    }
    return result;
}

void WriteString(const QString& section, const QString& key, const QString& value)
{
    ini::writeValue(ConfigFilePath(), section.toUpper(), key.toUpper(), value);
}

// Any whole number other than 0 is true: "2" gives true and "0" false. A value that is not a
// number, such as "yes", gives the default.
bool ReadBool(const QString& section, const QString& key, bool defaultValue)
{
    const QString s = section.toUpper();
    const QString k = key.toUpper();
    const ini::ReadResult read = ini::readValue(ConfigFilePath(), s, k);
    if (read.status == ini::ReadStatus::Unreadable)
        throw AppError(read.error);
    bool result = defaultValue;
    if (read.status == ini::ReadStatus::Found) {
        bool ok = false;
        const int number = read.value.toInt(&ok, 10);
        if (ok)
            result = number != 0;
    }
    // A result equal to the default is written back as "1" or "0", which creates a missing key and
    // replaces "yes". A differing value is left as it is. The write can throw AppError too.
    if (result == defaultValue)
        ini::writeValue(ConfigFilePath(), s, k, defaultValue ? QStringLiteral("1") : QStringLiteral("0"));
    return result;
}

void WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString ReadSysConfig(const QString& key)
{
    // With an empty default, a missing key reads as an empty text.
    return ReadString(kSysConfig, key, QString());
}

void WriteSysConfig(const QString& key, const QString& value)
{
    WriteString(kSysConfig, key, value);
}
