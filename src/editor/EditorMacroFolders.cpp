// The folders and files of editor macros.
#include "editor/EditorMacroFolders.h"

#include "core/ConfigStore.h"

#include <QDir>

#include <algorithm>

namespace EditorMacroFolders {

namespace {

// The group folders and the macros' files: one level each.
constexpr int kArchiveFolderDepth = 1;
constexpr int kMaxArchiveMembers = 2000;
// These are bytes: 64 MiB for one member and 512 MiB for the whole archive, so eight members of
// full size reach the total.
constexpr int64_t kMaxArchiveMemberBytes = int64_t(64) << 20;
constexpr int64_t kMaxArchiveBytes = int64_t(512) << 20;

QStringList SortedNames(QStringList names)
{
    // Duplicates are removed by exact spelling but sorted without regard to case, so "Foto" and
    // "foto" both stay, next to each other in no fixed order.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace

QString BaseFolder()
{
    // The trailing "/" matters: the other functions append names straight to the base without
    // adding a separator.
    const QString base = AppFolder() + QStringLiteral("macroEditor/");
    QDir().mkpath(base);
    return base;
}

QString DefaultPicturePath(const QString& base)
{
    return base + QStringLiteral("default.jpg");
}

QStringList Groups(const QString& base)
{
    QStringList groups;
    const QDir root(base);
    for (const QFileInfo& folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // Any file makes a folder count as a group, so a listed group can still have no macros. A
        // folder that holds only sub-folders is left out, and so are symbolic links.
        if (!QDir(folder.filePath()).entryList(QDir::Files).isEmpty())
            groups << folder.fileName();
    }
    return SortedNames(groups);
}

QStringList MacroNames(const QString& base, const QString& group)
{
    // A group such as "../x" yields an empty list before any folder is read.
    if (!IsSafeName(group))
        return {};
    QStringList names;
    // The size test skips a file called just ".mcr", whose macro name would be empty. The ending
    // is compared with its case, so "a.mcr" gives "a" but "a.MCR" is not listed.
    for (const QString& file : QDir(base + group).entryList(QDir::Files))
        if (file.endsWith(QLatin1String(".mcr")) && file.size() > 4)
            names << file.chopped(4);
    return SortedNames(names);
}

QString MacroPath(const QString& base, const QString& group, const QString& name)
{
    // Joins the parts as given, so group and name must have passed IsSafeName beforehand.
    return base + group + QLatin1Char('/') + name + QStringLiteral(".mcr");
}

QString ExamplePath(const QString& base, const QString& group, const QString& name)
{
    return base + group + QLatin1Char('/') + name + QStringLiteral(".jpg");
}

bool IsSafeName(const QString& name, QString* reason)
{
    // The reason is written only on refusal; after a success the caller's string keeps its old
    // content.
    const auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    // Trimming serves only this test, so a name of blanks is refused while outer blanks in other
    // names remain.
    if (name.trimmed().isEmpty())
        return refuse(QStringLiteral("O nome não pode ficar vazio."));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return refuse(QStringLiteral("O nome \"%1\" não pode conter \"/\" nem \"\\\".").arg(name));
    // Two dots are refused anywhere, so "a..b" fails as well as "..".
    if (name.contains(QLatin1String("..")))
        return refuse(QStringLiteral("O nome \"%1\" não pode conter \"..\".").arg(name));
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return refuse(QStringLiteral("O nome não pode conter caracteres de controle."));
    return true;
}

LmbExtractResult ImportArchive(const QString& zipPath, const QString& base)
{
    LmbLimits limits;
    limits.maxMembers = kMaxArchiveMembers;
    limits.maxMemberBytes = kMaxArchiveMemberBytes;
    limits.maxTotalBytes = kMaxArchiveBytes;
    limits.maxFolderDepth = kArchiveFolderDepth;
    QDir().mkpath(base);
    return clLmbFile::ExtractArchive(zipPath, base, limits);
}

} // namespace EditorMacroFolders
