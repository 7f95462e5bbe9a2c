#include "imaging/PictureMemory.h"

#include <QByteArray>
#include <QFile>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t roundUp(std::size_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

// Whether the system gives huge pages to memory that asks for them.
bool hugePagesOffered()
{
    static const bool offered = [] {
        QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        if (!setting.open(QIODevice::ReadOnly))
            return false;
        const QByteArray chosen = setting.readAll();
        return chosen.contains("[always]") || chosen.contains("[madvise]");
    }();
    return offered;
}

// The rest of source into file, whose memory is reused when large enough.
bool readRest(QFile& source, WholeFile& file)
{
    file.size = 0;
    const qint64 expected = source.size() - source.pos();
    if (expected <= 0)
        return false;
    if (file.capacity < std::size_t(expected)) {
        file.data.reset();
        file.data = AllocatePictureBytes(std::size_t(expected));
        file.capacity = std::size_t(expected);
    }
    const qint64 got = source.read(reinterpret_cast<char*>(file.data.get()), expected);
    if (got <= 0)
        return false;
    file.size = std::size_t(got);
    // A file that grew meanwhile is read to its end, as a read of it all would.
    const QByteArray rest = got == expected ? source.readAll() : QByteArray();
    if (!rest.isEmpty()) {
        const std::size_t whole = file.size + std::size_t(rest.size());
        PictureBytes longer = AllocatePictureBytes(whole);
        std::memcpy(longer.get(), file.data.get(), file.size);
        std::memcpy(longer.get() + file.size, rest.constData(), std::size_t(rest.size()));
        file.data = std::move(longer);
        file.size = file.capacity = whole;
    }
    return true;
}

} // namespace

void PictureMemoryRelease::operator()(uint8_t* data) const
{
    if (mapped)
        munmap(data, mapped);
    else
        delete[] data;
}

PictureBytes AllocatePictureBytes(std::size_t bytes)
{
    if (bytes < kHugePage || !hugePagesOffered())
        return PictureBytes(new uint8_t[bytes], PictureMemoryRelease{});
    // Mapped with a huge page to spare, then cut to a block that starts on a
    // huge page and ends on one, so that every part of it can have them.
    const std::size_t length = roundUp(bytes, kHugePage);
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = roundUp(start, kHugePage);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const uintptr_t end = start + length + kHugePage;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return PictureBytes(reinterpret_cast<uint8_t*>(aligned), PictureMemoryRelease{length});
}

WholeFile ReadWholeFile(const QString& path)
{
    WholeFile file;
    ReadWholeFileInto(path, file);
    return file;
}

WholeFile ReadWholeFile(QFile& source)
{
    WholeFile file;
    readRest(source, file);
    return file;
}

bool ReadWholeFileInto(const QString& path, WholeFile& into)
{
    QFile source(path);
    into.size = 0;
    return source.open(QIODevice::ReadOnly) && readRest(source, into);
}
