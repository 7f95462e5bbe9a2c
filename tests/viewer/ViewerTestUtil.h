#pragma once
// The viewer window under test: shipped settings and texts in the test's data
// folder, a data module whose facade holds the services the window uses, a
// generated folder of photos and other files, and the real window offscreen.
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "core/TdtmPrincipal.h"
#include "imaging/Bitmap24.h"
#include "imaging/CLNegImage.h"
#include "imaging/TImageFunctions.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CLHistorico.h"
#include "viewer/FileListWidget.h"
#include "viewer/TfrmPhotoView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace viewer_test {

// A picture whose pixels tell where they are (blue = x, green = y, red = 50).
inline Bitmap24 Gradient(int width, int height)
{
    Bitmap24 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.row(y) + 3 * x;
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = 50;
        }
    return b;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// A 1 x 1 white GIF (Qt reads GIF files but does not write them).
inline QByteArray TinyGif()
{
    static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0, 0,
                                          0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3b};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A picture file of the given size (GIF files are always 1 x 1).
inline void WritePicture(const QString& path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString upper = path.toUpper();
    if (upper.endsWith(QLatin1String(".GIF"))) {
        WriteBytes(path, TinyGif());
        return;
    }
    if (upper.endsWith(QLatin1String(".JPG")) || upper.endsWith(QLatin1String(".JPEG")) || upper.endsWith(QLatin1String(".BMP")))
        ASSERT_TRUE(TImageFunctions().SaveImageFile(Gradient(width, height), path, 95, TImageFunctions::SaveNotice::Quiet));
    else
        ASSERT_TRUE(Gradient(width, height).toQImage().save(path)) << path.toStdString();
}

// Copies the shipped config.ini (with changes) and language file into the
// data folder. The file list is the stored view unless a change says otherwise.
inline void InstallSettings(QMap<QString, QString> changes = {}, const QStringList& removed = {})
{
    if (!changes.contains(QStringLiteral("SHOW_MINIATURES")))
        changes.insert(QStringLiteral("SHOW_MINIATURES"), QStringLiteral("0"));
    const QString data = testing_support::sourceDir() + QStringLiteral("/data/");
    QFile config(data + QStringLiteral("config.ini"));
    QFile language(data + QStringLiteral("lang/pt_BR.ini"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    ASSERT_TRUE(language.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(config.readAll()).split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& line : lines) {
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        if (removed.contains(key))
            continue;
        out << (changes.contains(key) ? key + QLatin1Char('=') + changes.value(key) : line);
    }
    testing_support::writeHomeFile(QStringLiteral("config.ini"), out.join(QLatin1Char('\n')).toUtf8());
    testing_support::writeHomeFile(QStringLiteral("lang/pt_BR.ini"), language.readAll());
}

// An environment variable set for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

class ViewerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLFacade::SetPopulate([](CLFacade& facade) {
            facade.Add(std::make_unique<CLLang>());
            facade.Add(std::make_unique<CLNegImage>());
            facade.Add(std::make_unique<CLHistorico>());
            facade.Add(std::make_unique<CLCache>());
        });
        photos = testing_support::home() + QStringLiteral("fotos/");
        QDir().mkpath(photos);
    }
    void TearDown() override
    {
        window.reset();
        dataModule.reset();
        CLFacade::SetPopulate(nullptr);
    }

    // The data module and the window, shown and activated (start-up runs).
    TfrmPhotoView* OpenWindow(const QStringList& args = {QStringLiteral("pictrova")})
    {
        if (!dataModule)
            dataModule = std::make_unique<TdtmPrincipal>();
        window = std::make_unique<TfrmPhotoView>(splash, args);
        configureWindow(*window);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        return window.get();
    }
    // The start-up picture the window is given (none unless a test sets it).
    TfrmSplash* splash = nullptr;
    // Hooks a test sets before the window shows.
    std::function<void(TfrmPhotoView&)> configureWindow = [](TfrmPhotoView&) {};

    // Selects a folder in the tree as a click would.
    void SelectFolder(const QString& folder) { window->PointTreeAt(folder); }

    QStringList ListedNames() const
    {
        QStringList names;
        for (int i = 0; i < window->gridFiles->topLevelItemCount(); ++i)
            names << window->gridFiles->topLevelItem(i)->text(0);
        return names;
    }

    platform::ScriptedDialogs dialogs;
    QString photos;
    std::unique_ptr<TdtmPrincipal> dataModule;
    std::unique_ptr<TfrmPhotoView> window;
};

} // namespace viewer_test
