#pragma once
// A layer's pixels: the colour image and a grey mask of the same size whose
// first byte per pixel is the transparency (0 opaque, 255 fully transparent).
// The two bitmaps are shared between copies until one of them is written, so
// snapshots and undo copies of a layer cost nothing until it changes.
// References from editImage()/editMask() are valid until the CBitmap is
// copied, assigned or resized.
#include "imaging/Bitmap24.h"

#include <memory>

class CBitmap {
public:
    CBitmap();
    // White image, black (opaque) mask.
    CBitmap(int width, int height);
    // Adopts the image without copying it; the mask is black of its size.
    explicit CBitmap(Bitmap24&& image);

    int Width() const { return m_image->width(); }
    int Height() const { return m_image->height(); }
    bool IsEmpty() const { return Width() == 0 && Height() == 0; }

    const Bitmap24& image() const { return *m_image; }
    const Bitmap24& mask() const { return *m_mask; }
    // Write access; takes a private copy first when the bitmap is shared.
    Bitmap24& editImage();
    Bitmap24& editMask();

    // Both bitmaps to the new size keeping the pixels they share with the old
    // one; new pixels are black.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);
    // Both bitmaps to the new size with the old pixels moved by (dx, dy)
    // (cut where they leave the new size); every other pixel white.
    void Reframe(int width, int height, int dx, int dy);
    // Replaces both bitmaps; the mask is brought to the image's size (black
    // where it had no pixels).
    void Assign(Bitmap24 image, Bitmap24 mask);

    // Both bitmaps shared with the other CBitmap (no pixel copy).
    bool SharesPixelsWith(const CBitmap& other) const;

private:
    std::shared_ptr<Bitmap24> m_image;
    std::shared_ptr<Bitmap24> m_mask;
};
