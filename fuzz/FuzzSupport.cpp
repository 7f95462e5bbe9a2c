/*
 * Prepares the process once, then hands each input to a target as bytes or as a file. start() sets
 * the folder that home() and writeInput() build their paths from, so it must run before either.
 * fail() aborts, which libFuzzer reports as a crash of the current input.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz_support {

namespace {

QString& homeFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void start(int* argc, char*** argv)
{
    // Set before the QApplication exists, since Qt picks its platform plugin while constructing
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/pictrova-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        fail("cannot make the data folder");
    homeFolder() = QString::fromLocal8Bit(made) + QLatin1Char('/');
    qputenv("PICTROVA_HOME", homeFolder().toLocal8Bit());
    // abort() skips exit handlers, so a run ended by fail() leaves its folder behind.
    std::atexit([] { QDir(homeFolder()).removeRecursively(); });
    static std::unique_ptr<QApplication> app = std::make_unique<QApplication>(*argc, *argv);
}

QString home()
{
    return homeFolder();
}

QByteArray bytesOf(const uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString writeInput(const QString& relativePath, const uint8_t* data, std::size_t size)
{
    const QString path = home() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytesOf(data, size)) != qint64(size))
        fail("cannot write the input file");
    return path;
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

} // namespace fuzz_support

// libFuzzer calls this once before the first input, for every target.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_support::start(argc, argv);
    return 0;
}
