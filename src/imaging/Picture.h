#pragma once
// "The picture": a loaded image that keeps the depth it was read with. A
// 24-bit picture holds a Bitmap24; any other depth (1, 4, 8, 16 or 32 bits per
// pixel, as a Windows bitmap file can hold) keeps the decoded QImage and the
// file's bit count until an operation converts it with convertTo24Bit().
// Operations that only take 24 bits test is24Bit() and refuse the rest.
#include "imaging/Bitmap24.h"

#include <QImage>

class Picture {
public:
    Picture() = default;
    // A 24-bit picture.
    explicit Picture(Bitmap24 bitmap);
    // A picture of another depth; bitsPerPixel is the depth it was stored
    // with. A 24-bit depth is converted to a Bitmap24 at once.
    static Picture fromImage(const QImage& image, int bitsPerPixel);

    bool isNull() const;
    int width() const;
    int height() const;
    // 24 for a Bitmap24 picture, the stored depth otherwise, 0 when null.
    int bitsPerPixel() const;
    bool is24Bit() const { return m_bitsPerPixel == 24; }

    // The pixels of a 24-bit picture (an empty bitmap for other depths).
    Bitmap24& bitmap() { return m_bitmap; }
    const Bitmap24& bitmap() const { return m_bitmap; }
    // The pixels of a picture of another depth (null for 24 bits).
    const QImage& image() const { return m_image; }

    // A 24-bit copy, whatever the depth.
    Bitmap24 to24Bit() const;
    // Converts the picture itself to 24 bits (nothing to do when it is).
    void convertTo24Bit();
    // For display: a view over the bitmap's bytes (valid while the picture
    // lives unchanged) or the image of another depth.
    QImage toQImage() const;

    void clear();

private:
    Bitmap24 m_bitmap;
    QImage m_image;
    int m_bitsPerPixel = 0;
};
