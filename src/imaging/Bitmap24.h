#pragma once
// The 24-bit picture every image routine works on: rows from the top, three
// bytes per pixel in blue, green, red order, each row padded to a multiple of
// four bytes. Copies are deep; moves are cheap.
#include "imaging/PictureMemory.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>

class Bitmap24 {
public:
    enum class Fill { Zero, Uninitialised };

    Bitmap24() = default;
    Bitmap24(int width, int height, Fill fill = Fill::Zero);
    Bitmap24(const Bitmap24& other);
    Bitmap24& operator=(const Bitmap24& other);
    Bitmap24(Bitmap24&& other) noexcept;
    Bitmap24& operator=(Bitmap24&& other) noexcept;

    bool isNull() const { return m_width <= 0 || m_height <= 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Bytes from one row to the next: width * 3 rounded up to a multiple of 4.
    int stride() const { return m_stride; }
    std::size_t byteCount() const { return static_cast<std::size_t>(m_stride) * m_height; }
    static int strideFor(int width) { return (width * 3 + 3) & ~3; }

    uint8_t* bits() { return m_data.get(); }
    const uint8_t* bits() const { return m_data.get(); }
    uint8_t* row(int y) { return m_data.get() + static_cast<std::ptrdiff_t>(y) * m_stride; }
    const uint8_t* row(int y) const { return m_data.get() + static_cast<std::ptrdiff_t>(y) * m_stride; }

    // Reallocates to the new size (contents zeroed or left undefined).
    void resize(int width, int height, Fill fill = Fill::Zero);
    // Every pixel to one colour.
    void fill(uint8_t blue, uint8_t green, uint8_t red);

    // A QImage over this bitmap's own bytes (Format_BGR888, no copy); valid while
    // the bitmap lives and is not resized.
    QImage view() const;
    // A deep copy as a QImage (Format_BGR888).
    QImage toQImage() const&;
    // A bitmap about to go hands its bytes to the QImage instead (freed with
    // the last copy of that image): nothing is copied, and no new memory is
    // touched.
    QImage toQImage() &&;
    // Any QImage converted to 24 bits.
    static Bitmap24 fromQImage(const QImage& image);

    // Same size and same pixel bytes (row padding ignored).
    bool operator==(const Bitmap24& other) const;
    bool operator!=(const Bitmap24& other) const { return !(*this == other); }

private:
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    PictureBytes m_data;
};
