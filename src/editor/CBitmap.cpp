/*
 * Holds image and mask behind shared pointers and copies pixels only on a write. Copies of a
 * CBitmap point to the same two bitmaps; editImage and editMask detach the one concerned first,
 * while SetSize, Reframe and Assign put new bitmaps in place and leave other holders' pixels
 * untouched.
 */
#include "editor/CBitmap.h"

#include "imaging/RectKernels.h"
#include "imaging/RowPadding.h"

#include <algorithm>
#include <cstring>

namespace {

// With more than one owner the pixels are cloned and this pointer moves to the clone; the other
// owners keep the old bitmap.
Bitmap24& writable(std::shared_ptr<Bitmap24>& bitmap)
{
    if (bitmap.use_count() > 1)
        bitmap = std::make_shared<Bitmap24>(*bitmap);
    return *bitmap;
}

// Moving a 10x10 bitmap by (-3, 2) into 8x6 keeps columns 0 to 6 of rows 2 to 5. Row 2 then takes
// 7 pixels of old row 0 from column 3 on, and column 7 and rows 0 and 1 turn white.
Bitmap24 reframed(const Bitmap24& old, int width, int height, int dx, int dy)
{
    Bitmap24 out(width, height, Bitmap24::Fill::Uninitialised);
    const PixelRect kept = PixelRect{dx, dy, dx + old.width(), dy + old.height()}.intersected({0, 0, width, height});
    const int rowBytes = out.stride();
    for (int y = 0; y < height; ++y) {
        uint8_t* row = out.row(y);
        if (kept.isEmpty() || y < kept.top || y >= kept.bottom) {
            std::memset(row, 255, static_cast<std::size_t>(rowBytes));
            continue;
        }
        std::memset(row, 255, static_cast<std::size_t>(kept.left) * 3);
        std::memcpy(row + kept.left * 3, old.row(y - dy) + (kept.left - dx) * 3,
                    static_cast<std::size_t>(kept.width()) * 3);
        // This runs to the end of the stride and so also whitens the padding bytes, which
        // ClearRowPadding resets afterwards.
        std::memset(row + kept.right * 3, 255, static_cast<std::size_t>(rowBytes - kept.right * 3));
    }
    ClearRowPadding(out);
    return out;
}

} // namespace

// Empty bitmaps rather than null pointers, because the accessors dereference both without a test.
CBitmap::CBitmap() : m_image(std::make_shared<Bitmap24>()), m_mask(std::make_shared<Bitmap24>()) {}

CBitmap::CBitmap(int width, int height)
    : m_image(std::make_shared<Bitmap24>(width, height, Bitmap24::Fill::Zero)),
      m_mask(std::make_shared<Bitmap24>(width, height, Bitmap24::Fill::Zero))
{
    m_image->fill(255, 255, 255);
}

// The mask takes its size from m_image, as the argument has been moved from by then. This needs
// m_image to stay declared before m_mask.
CBitmap::CBitmap(Bitmap24&& image)
    : m_image(std::make_shared<Bitmap24>(std::move(image))),
      m_mask(std::make_shared<Bitmap24>(m_image->width(), m_image->height(), Bitmap24::Fill::Zero))
{
}

Bitmap24& CBitmap::editImage()
{
    return writable(m_image);
}

Bitmap24& CBitmap::editMask()
{
    return writable(m_mask);
}

void CBitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size returns early, which also keeps the bitmaps shared.
    if (width == Width() && height == Height())
        return;
    for (std::shared_ptr<Bitmap24>* bitmap : {&m_image, &m_mask}) {
        Bitmap24 resized(width, height, Bitmap24::Fill::Zero);
        CopyRect(**bitmap, resized, {0, 0, width, height}, 0, 0);
        *bitmap = std::make_shared<Bitmap24>(std::move(resized));
    }
}

void CBitmap::Reframe(int width, int height, int dx, int dy)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height() && dx == 0 && dy == 0)
        return;
    m_image = std::make_shared<Bitmap24>(reframed(*m_image, width, height, dx, dy));
    m_mask = std::make_shared<Bitmap24>(reframed(*m_mask, width, height, dx, dy));
}

void CBitmap::Assign(Bitmap24 image, Bitmap24 mask)
{
    // The mask must be sized before the image is moved away, since its dimensions are read here.
    SetSizeKeeping(mask, image.width(), image.height());
    m_image = std::make_shared<Bitmap24>(std::move(image));
    m_mask = std::make_shared<Bitmap24>(std::move(mask));
}

bool CBitmap::SharesPixelsWith(const CBitmap& other) const
{
    // Compares pointers, not pixels: equal contents in separate bitmaps give false, as does a
    // write to just one shared bitmap.
    return m_image == other.m_image && m_mask == other.m_mask;
}
