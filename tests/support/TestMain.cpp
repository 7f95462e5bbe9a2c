#include "support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

namespace {
std::unique_ptr<QTemporaryDir> g_home;

class FreshHomeListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        g_home = std::make_unique<QTemporaryDir>();
        qputenv("PICTROVA_HOME", QFile::encodeName(g_home->path()));
        // The user of a fresh home has answered the opinion survey, so closing
        // a viewer does not stop at its prompt (the survey's own tests start
        // without the file).
        writeHomeFile(QStringLiteral("survey.ini"), "1000\r\n");
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        g_home.reset();
        qunsetenv("PICTROVA_HOME");
    }
};
} // namespace

QString home() { return g_home ? g_home->path() + QLatin1Char('/') : QString(); }

QString writeHomeFile(const QString& relativePath, const QByteArray& bytes)
{
    const QString path = home() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray readHomeFile(const QString& relativePath)
{
    QFile f(home() + relativePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sourceDir()
{
    const QString env = qEnvironmentVariable("PICTROVA_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(PICTROVA_SOURCE_DIR_DEFAULT) : env;
}

bool installShippedFile(const QString& relativePath)
{
    QFile shipped(sourceDir() + QStringLiteral("/data/") + relativePath);
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    const QString path = writeHomeFile(relativePath, shipped.readAll());
    return QFileInfo(path).size() == shipped.size();
}

} // namespace testing_support

// A test executable may define this to run under its own QApplication subclass.
__attribute__((weak)) QApplication* makeTestApplication(int& argc, char** argv);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Window placements and other per-user settings go to a folder of the run's own.
    QTemporaryDir userConfig;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
    std::unique_ptr<QApplication> app(makeTestApplication ? makeTestApplication(argc, argv) : new QApplication(argc, argv));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::FreshHomeListener);
    return RUN_ALL_TESTS();
}
