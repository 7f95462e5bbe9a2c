#include "viewer/TSeletorImagem.h"

#include <algorithm>
#include <cmath>

namespace {

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

void InvertPixel(Bitmap24& bitmap, int x, int y)
{
    // Every other pixel of the line, so the pattern is the same each time.
    if ((x + y) % 2 != 0)
        return;
    uint8_t* p = bitmap.row(y) + x * 3;
    p[0] ^= 0xFF;
    p[1] ^= 0xFF;
    p[2] ^= 0xFF;
}

} // namespace

PixelRect TSeletorImagem::Normalised() const
{
    return PixelRect{StartPoint.x(), StartPoint.y(), EndPoint.x(), EndPoint.y()}.normalized();
}

PixelRect TSeletorImagem::SelectionRect() const
{
    PixelRect rect = Normalised();
    if (Target)
        rect = rect.intersected(PixelRect{0, 0, Target->width(), Target->height()});
    return rect;
}

void TSeletorImagem::Draw(const PixelRect& rect)
{
    if (!Target || Target->isNull())
        return;
    const PixelRect r = rect.intersected(PixelRect{0, 0, Target->width(), Target->height()});
    if (r.isEmpty())
        return;
    // Each border pixel exactly once: a pixel inverted twice would vanish.
    for (int x = r.left; x < r.right; ++x) {
        InvertPixel(*Target, x, r.top);
        if (r.bottom - 1 > r.top)
            InvertPixel(*Target, x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        InvertPixel(*Target, r.left, y);
        if (r.right - 1 > r.left)
            InvertPixel(*Target, r.right - 1, y);
    }
}

void TSeletorImagem::Begin(int x, int y)
{
    if (Drawn)
        Draw(SelectionRect());
    Drawn = false;
    Tracking = true;
    StartPoint = EndPoint = QPoint(x, y);
}

void TSeletorImagem::Move(int x, int y)
{
    if (!Tracking)
        return;
    // Drawing an empty rectangle draws nothing, so removing it is a no-op too.
    if (Drawn)
        Draw(SelectionRect());
    Drawn = true;
    EndPoint = QPoint(x, y);
    Draw(SelectionRect());
}

void TSeletorImagem::End(int x, int y)
{
    if (!Tracking)
        return;
    Tracking = false;
    EndPoint = QPoint(x, y);
}

void TSeletorImagem::Reset()
{
    if (Drawn)
        Draw(SelectionRect());
    Drawn = false;
    Tracking = false;
    StartPoint = EndPoint = QPoint(0, 0);
}

void TSeletorImagem::Crop(Picture& picture, double scale)
{
    PixelRect rect = Normalised();
    if (rect.isEmpty() || picture.isNull())
        return;
    // The selection's own border line is not kept.
    rect = PixelRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    if (Target)
        rect = rect.intersected(PixelRect{0, 0, Target->width(), Target->height()});
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    if (rect.isEmpty())
        return;

    const int destWidth = RoundHalfEven(rect.width() * scale);
    const int destHeight = RoundHalfEven(rect.height() * scale);
    PixelRect source{RoundHalfEven(rect.left * scale), RoundHalfEven(rect.top * scale),
                     RoundHalfEven(rect.right * scale), RoundHalfEven(rect.bottom * scale)};
    source = source.intersected(PixelRect{0, 0, picture.width(), picture.height()});
    if (source.isEmpty() || destWidth <= 0 || destHeight <= 0)
        return;

    picture.convertTo24Bit();
    const Bitmap24& old = picture.bitmap();
    // The source rectangle is stretched onto (0, 0, destWidth, destHeight) of
    // the picture and the picture then cut to the source's size; where the
    // rounded sizes differ by a pixel, what lay there before stays.
    Bitmap24 result(source.width(), source.height(), Bitmap24::Fill::Uninitialised);
    for (int y = 0; y < result.height(); ++y) {
        uint8_t* out = result.row(y);
        const bool inDestRow = y < destHeight;
        const int sy = inDestRow ? source.top + static_cast<int>(int64_t(y) * source.height() / destHeight) : y;
        const uint8_t* in = old.row(sy);
        for (int x = 0; x < result.width(); ++x) {
            const uint8_t* p;
            if (inDestRow && x < destWidth)
                p = in + (source.left + static_cast<int>(int64_t(x) * source.width() / destWidth)) * 3;
            else
                p = old.row(y) + x * 3;
            out[x * 3] = p[0];
            out[x * 3 + 1] = p[1];
            out[x * 3 + 2] = p[2];
        }
    }
    picture = Picture(std::move(result));
    Drawn = false;
}
