#pragma once
// Shared by the fuzz targets: Qt started once (offscreen, for the readers that
// need an application object), a data folder of its own in a fresh temporary
// folder (PICTROVA_HOME), and the input written where a reader expects a file.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz_support {

// Starts Qt and points PICTROVA_HOME at a fresh temporary folder; called by
// the LLVMFuzzerInitialize every target shares (FuzzSupport.cpp).
void start(int* argc, char*** argv);
// The data folder, with a trailing "/".
QString home();
// Writes the input to home() + relativePath (folders made) and returns the path.
QString writeInput(const QString& relativePath, const uint8_t* data, std::size_t size);
QByteArray bytesOf(const uint8_t* data, std::size_t size);
// Stops the run with a message: a property the target checks has failed.
[[noreturn]] void fail(const char* what);

} // namespace fuzz_support
