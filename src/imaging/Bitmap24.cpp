/*
 * Owns one block of padded pixel rows and converts it to and from QImage. Allocation goes through
 * resize, which the sizing constructor, copying and fromQImage rely on; moves hand the block over
 * and leave the source empty. Padding bytes carry no meaning, so comparison skips them. Images
 * leave either as a borrowed view, a deep copy or, from an expiring bitmap, with the block itself.
 */
#include "imaging/Bitmap24.h"

#include <cstring>

Bitmap24::Bitmap24(int width, int height, Fill fill)
{
    resize(width, height, fill);
}

Bitmap24::Bitmap24(const Bitmap24& other)
{
    *this = other;
}

Bitmap24& Bitmap24::operator=(const Bitmap24& other)
{
    if (this == &other)
        return *this;
    // Zeroing would be wasted, as the copy below overwrites the whole block, padding included. An
    // empty source has just emptied this bitmap too.
    resize(other.m_width, other.m_height, Fill::Uninitialised);
    if (other.m_data)
        std::memcpy(m_data.get(), other.m_data.get(), byteCount());
    return *this;
}

Bitmap24::Bitmap24(Bitmap24&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_stride(other.m_stride), m_data(std::move(other.m_data))
{
    // The sizes must go to zero with the block, or isNull would report pixels behind a null
    // pointer.
    other.m_width = other.m_height = other.m_stride = 0;
}

Bitmap24& Bitmap24::operator=(Bitmap24&& other) noexcept
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_stride = other.m_stride;
    m_data = std::move(other.m_data);
    other.m_width = other.m_height = other.m_stride = 0;
    return *this;
}

void Bitmap24::resize(int width, int height, Fill fill)
{
    // A zero or negative side gives the empty bitmap and frees the block.
    if (width <= 0 || height <= 0) {
        m_width = m_height = m_stride = 0;
        m_data.reset();
        return;
    }
    const int stride = strideFor(width);
    const std::size_t bytes = static_cast<std::size_t>(stride) * height;
    // A block of equal byte count is reused, whatever its shape: 5x2 (stride 16) and 10x1 (stride
    // 32) both need 32 bytes. Uninitialised then leaves the old bytes in place. byteCount still
    // describes the old size here, so this must precede the new members.
    if (!m_data || bytes != byteCount())
        m_data = AllocatePictureBytes(bytes);
    m_width = width;
    m_height = height;
    m_stride = stride;
    if (fill == Fill::Zero)
        std::memset(m_data.get(), 0, bytes);
}

void Bitmap24::fill(uint8_t blue, uint8_t green, uint8_t red)
{
    for (int y = 0; y < m_height; ++y) {
        uint8_t* p = row(y);
        for (int x = 0; x < m_width; ++x, p += 3) {
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
    }
}

QImage Bitmap24::view() const
{
    if (isNull())
        return {};
    return QImage(m_data.get(), m_width, m_height, m_stride, QImage::Format_BGR888);
}

QImage Bitmap24::toQImage() const&
{
    // The copy detaches the image from this bitmap's memory, so it may outlive the bitmap.
    return view().copy();
}

QImage Bitmap24::toQImage() &&
{
    if (isNull())
        return {};
    // The block moves into a heap bitmap that the QImage's cleanup function deletes with its last
    // copy; this object is left empty.
    auto* owner = new Bitmap24(std::move(*this));
    return QImage(
        owner->m_data.get(), owner->m_width, owner->m_height, owner->m_stride, QImage::Format_BGR888,
        [](void* bitmap) { delete static_cast<Bitmap24*>(bitmap); }, owner);
}

Bitmap24 Bitmap24::fromQImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage src = image.format() == QImage::Format_BGR888 ? image : image.convertToFormat(QImage::Format_BGR888);
    Bitmap24 out(src.width(), src.height(), Fill::Uninitialised);
    const std::size_t rowBytes = static_cast<std::size_t>(src.width()) * 3;
    for (int y = 0; y < src.height(); ++y) {
        // Copied row by row because the source image may use a different row length.
        std::memcpy(out.row(y), src.constScanLine(y), rowBytes);
        // The block was not zeroed, so the padding is cleared here: one byte per row at width 5,
        // none at width 4.
        std::memset(out.row(y) + rowBytes, 0, out.m_stride - rowBytes);
    }
    return out;
}

bool Bitmap24::operator==(const Bitmap24& other) const
{
    if (m_width != other.m_width || m_height != other.m_height)
        return false;
    // Only pixel bytes count, since fill and uninitialised blocks leave padding arbitrary. Two
    // empty bitmaps compare equal without reading memory.
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 3;
    for (int y = 0; y < m_height; ++y)
        if (std::memcmp(row(y), other.row(y), rowBytes) != 0)
            return false;
    return true;
}
