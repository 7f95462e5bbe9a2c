// A whole INI file read at once answers every lookup as the one-value reader
// does.
#include "core/IniFile.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

TEST(IniDocument, AnswersEveryLookupAsReadValue)
{
    const QString path = testing_support::writeHomeFile(
        QStringLiteral("a.ini"), "\xef\xbb\xbf" "solto=1\r\n[ Features ]\r\n Layers_Count = 3 \r\nlayers_count=9\r\n"
                                 "; comentario=1\r\n=vazio\r\n[layer0_features]\r\nlayer_name=Céu azul\r\n"
                                 "[features]\r\ncanvas.width=640\r\nlayers_count=7\r\n");
    const ini::Document document = ini::readDocument(path);
    ASSERT_EQ(document.status, ini::ReadStatus::Found);
    const char* lookups[][2] = {{"features", "layers_count"}, {"FEATURES", "canvas.width"},
                                {"layer0_features", "layer_name"}, {"", "solto"},
                                {"features", "; comentario"}, {"features", ""},
                                {"features", "missing"}, {"nada", "layers_count"}};
    for (const auto& [section, key] : lookups) {
        SCOPED_TRACE(std::string(section) + "/" + key);
        const ini::ReadResult one = ini::readValue(path, QString::fromUtf8(section), QString::fromUtf8(key));
        const auto value = document.value(QString::fromUtf8(section), QString::fromUtf8(key));
        EXPECT_EQ(value.has_value(), one.status == ini::ReadStatus::Found);
        EXPECT_EQ(value.value_or(QString()), one.value);
    }
    EXPECT_EQ(document.value(QStringLiteral("features"), QStringLiteral("layers_count")), QStringLiteral("3"));
    EXPECT_EQ(ini::readDocument(testing_support::home() + QStringLiteral("none.ini")).status,
              ini::ReadStatus::Missing);
}
