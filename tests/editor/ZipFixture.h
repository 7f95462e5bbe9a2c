#pragma once
// Writes small ZIP archives for the tests of the editor's archive readers:
// any member name, special file types and encryption included.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <vector>

namespace editor_test {

struct Entry {
    QByteArray name;
    QByteArray data;
    mode_t unixType = 0; // S_IFLNK, S_IFCHR ... stored in the external attributes
    bool encrypted = false;
};

inline QString WriteArchive(const QString& path, const std::vector<Entry>& entries)
{
    QFile::remove(path);
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    EXPECT_NE(archive, nullptr);
    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.data.constData(), entry.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_RAW);
        EXPECT_GE(index, 0) << entry.name.toStdString() << ": " << zip_strerror(archive);
        if (entry.unixType)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (entry.unixType | 0777u) << 16);
        if (entry.encrypted)
            zip_file_set_encryption(archive, index, ZIP_EM_AES_256, "segredo");
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

} // namespace editor_test
