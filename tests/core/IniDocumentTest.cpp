// INI files read whole or one value at a time: names ignore case, the first
// of a repeated key wins, and every read sees the file as it is on disk.
#include "core/IniFile.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(IniDocument, AnswersEveryLookupAsTheFileReads)
{
    const QString path = testing_support::writeHomeFile(
        QStringLiteral("a.ini"), "\xef\xbb\xbf" "solto=1\r\n[ Features ]\r\n Layers_Count = 3 \r\nlayers_count=9\r\n"
                                 "; comentario=1\r\n=vazio\r\n[layer0_features]\r\nlayer_name=Céu azul\r\n"
                                 "[features]\r\ncanvas.width=640\r\nlayers_count=7\r\n");
    const ini::Document document = ini::readDocument(path);
    ASSERT_EQ(document.status, ini::ReadStatus::Found);
    struct Lookup {
        const char* section;
        const char* key;
        std::optional<QString> value;
    };
    const Lookup lookups[] = {{"features", "layers_count", QStringLiteral("3")},
                              {"FEATURES", "canvas.width", QStringLiteral("640")},
                              {"layer0_features", "layer_name", QStringLiteral("Céu azul")},
                              {"", "solto", std::nullopt},
                              {"features", "; comentario", std::nullopt},
                              {"features", "", std::nullopt},
                              {"features", "missing", std::nullopt},
                              {"nada", "layers_count", std::nullopt}};
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.section) + "/" + l.key);
        const QString section = QString::fromUtf8(l.section), key = QString::fromUtf8(l.key);
        EXPECT_EQ(document.value(section, key), l.value);
        const ini::ReadResult one = ini::readValue(path, section, key);
        EXPECT_EQ(one.status == ini::ReadStatus::Found, l.value.has_value());
        EXPECT_EQ(one.value, l.value.value_or(QString()));
    }
    EXPECT_EQ(ini::readDocument(testing_support::home() + QStringLiteral("none.ini")).status,
              ini::ReadStatus::Missing);
}

// The parsed copy kept between reads never hides a change: a write of the
// program's own, another program's edit in place, a removed file, a folder
// in its place. (A file is kept once its time is a second old: the times are
// set back so that each read may come from the kept copy.)
TEST(IniDocument, EveryReadSeesTheFileAsItIsOnDisk)
{
    const QString path = testing_support::writeHomeFile(QStringLiteral("kept.ini"), "[SYS CONFIG]\r\nTEXT_PATH=a\r\n");
    const QDateTime old = QDateTime::currentDateTime().addSecs(-100);
    const auto age = [&](int seconds) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old.addSecs(seconds), QFileDevice::FileModificationTime));
    };
    const auto read = [&] { return ini::readValue(path, QStringLiteral("sys config"), QStringLiteral("text_path")); };
    age(0);
    ASSERT_EQ(read().value, QStringLiteral("a"));
    ASSERT_EQ(read().value, QStringLiteral("a"));

    ini::writeValue(path, QStringLiteral("SYS CONFIG"), QStringLiteral("TEXT_PATH"), QStringLiteral("b"));
    age(0);
    EXPECT_EQ(read().value, QStringLiteral("b"));
    EXPECT_EQ(read().value, QStringLiteral("b"));

    {
        // Same size, same inode: only the modification time tells.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write("[SYS CONFIG]\r\nTEXT_PATH=c\r\n");
    }
    age(10);
    EXPECT_EQ(read().value, QStringLiteral("c"));

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(read().status, ini::ReadStatus::Missing);
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(read().status, ini::ReadStatus::Unreadable);
}

// A value written again as it stands leaves the file alone (its LF line ends
// show that it was not rewritten); a new value rewrites it with CR LF.
TEST(IniDocument, WritingTheValueThereLeavesTheFileAlone)
{
    const QString path = testing_support::writeHomeFile(QStringLiteral("same.ini"), "[SYS CONFIG]\nTEXT_PATH=a\n");
    const auto bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ini::writeValue(path, QStringLiteral("sys config"), QStringLiteral("TEXT_PATH"), QStringLiteral("a"));
    EXPECT_EQ(bytes(), QByteArray("[SYS CONFIG]\nTEXT_PATH=a\n"));
    ini::writeValue(path, QStringLiteral("sys config"), QStringLiteral("TEXT_PATH"), QStringLiteral("b"));
    EXPECT_EQ(bytes(), QByteArray("[SYS CONFIG]\r\nTEXT_PATH=b\r\n"));
}
