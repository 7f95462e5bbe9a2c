/*
 * Pixels live in m_bitmap at 24 bits and in m_image at other depths; the bit count decides which
 * one the size and conversion calls read, and 0 marks a null picture.
 */
#include "imaging/Picture.h"

// The count tests m_bitmap, declared first and so already filled, not the moved-from parameter.
Picture::Picture(Bitmap24 bitmap)
    : m_bitmap(std::move(bitmap)), m_bitsPerPixel(m_bitmap.isNull() ? 0 : 24)
{
}

Picture Picture::fromImage(const QImage& image, int bitsPerPixel)
{
    if (image.isNull())
        return {};
    if (bitsPerPixel == 24)
        return Picture(Bitmap24::fromQImage(image));
    Picture p;
    p.m_image = image;
    p.m_bitsPerPixel = bitsPerPixel;
    return p;
}

bool Picture::isNull() const
{
    return m_bitsPerPixel == 0;
}

int Picture::width() const
{
    return is24Bit() ? m_bitmap.width() : m_image.width();
}

int Picture::height() const
{
    return is24Bit() ? m_bitmap.height() : m_image.height();
}

int Picture::bitsPerPixel() const
{
    return m_bitsPerPixel;
}

Bitmap24 Picture::to24Bit() const
{
    return is24Bit() ? m_bitmap : Bitmap24::fromQImage(m_image);
}

void Picture::convertTo24Bit()
{
    if (isNull() || is24Bit())
        return;
    // m_image must be read before it is released; the count changes last because it switches
    // width() and the rest to m_bitmap.
    m_bitmap = Bitmap24::fromQImage(m_image);
    m_image = QImage();
    m_bitsPerPixel = 24;
}

QImage Picture::toQImage() const
{
    return is24Bit() ? m_bitmap.view() : m_image;
}

void Picture::clear()
{
    *this = Picture();
}
