#pragma once
// Memory for pictures and for the bytes of photo files. Blocks of 2 MB and
// more are mapped on their own and offered transparent huge pages: a fresh
// 24 MP picture then takes a few dozen page faults instead of eighteen
// thousand (each costs about a microsecond on a desktop and over ten in some
// virtual machines), and the memory goes back to the system as soon as it
// is freed. Smaller blocks, and every block where the system offers no huge
// pages, come from the heap.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class QFile;

struct PictureMemoryRelease {
    std::size_t mapped = 0; // bytes mapped; 0 for a block from the heap
    void operator()(uint8_t* data) const;
};
using PictureBytes = std::unique_ptr<uint8_t[], PictureMemoryRelease>;

// bytes of uninitialised memory; throws std::bad_alloc when there is none.
PictureBytes AllocatePictureBytes(std::size_t bytes);

// A file's whole contents, read (not mapped: a mapped file that shrinks, or
// whose disk goes away, while it is decoded would stop the program with a
// bus error).
struct WholeFile {
    PictureBytes data;
    std::size_t size = 0;
    std::size_t capacity = 0; // bytes data holds
    bool isEmpty() const { return size == 0; }
};
// Empty when the file cannot be opened or read, or holds nothing.
WholeFile ReadWholeFile(const QString& path);
// The rest of an open file.
WholeFile ReadWholeFile(QFile& file);
// Reads the file into into, reusing its memory when it is large enough (a
// thread reading photo after photo keeps reading into memory already
// mapped); false, and into empty, when ReadWholeFile would give nothing.
bool ReadWholeFileInto(const QString& path, WholeFile& into);
