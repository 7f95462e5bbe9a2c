/*
 * Replaces a connected area of one colour with black, starting at the clicked point and staying
 * inside a region. Fill chooses the colour to replace and the bitmaps to treat; FloodFillColour
 * does the work with a stack of seeds, each of which fills a horizontal run and queues the runs
 * touching it above and below.
 */
#include "editor/CFloodFillBrush.h"

#include "editor/PixelFill.h"
#include "imaging/ColourValue.h"

#include <algorithm>
#include <vector>

void CFloodFillBrush::Paint(const Region& region, Bitmap24& image, Bitmap24& mask)
{
    CAbstractBrush::Paint(region, image, mask);
}

void CFloodFillBrush::Fill(const Region& region, QPoint seed, Bitmap24& mask, Bitmap24& image,
                           bool seedOutsideShape)
{
    CAbstractBrush::Fill(region, seed, mask, image, seedOutsideShape);
    // Outside the shape, white gives way to black in image and mask, and black in the mask means
    // opaque. Otherwise only pure red in the image is replaced.
    if (seedOutsideShape) {
        FloodFillColour(image, region, seed, kWhite);
        FloodFillColour(mask, region, seed, kWhite);
    } else {
        FloodFillColour(image, region, seed, MakeColour(255, 0, 0));
    }
}

// The colour passed is the one to be replaced, not the one painted; the fill is always black. A
// seed outside the region or the bitmap changes nothing.
void FloodFillColour(Bitmap24& bitmap, const Region& region, QPoint seed, uint32_t colour)
{
    const PixelRect box = region.boundingBox().intersected({0, 0, bitmap.width(), bitmap.height()});
    if (!box.contains(seed.x(), seed.y()) || !region.contains(seed.x(), seed.y()))
        return;
    // Pixels are stored blue, green, red, and a match must be exact in all three.
    const uint8_t key[3] = {ColourBlue(colour), ColourGreen(colour), ColourRed(colour)};
    // Filled pixels would go on matching a black key, and the loop would never end.
    if (key[0] == 0 && key[1] == 0 && key[2] == 0)
        return; // already the fill colour
    // Pixels the fill may take: inside the region, over the box only.
    const int w = box.width();
    // One byte per pixel of the box, row by row. In a box 20 wide starting at (10, 5), pixel (12,
    // 6) has index 22.
    std::vector<uint8_t> open(static_cast<std::size_t>(w) * box.height(), 0);
    region.forEachRect([&](const PixelRect& rect) {
        const PixelRect r = rect.intersected(box);
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(open.begin() + (y - box.top) * w + (r.left - box.left), r.width(), uint8_t(1));
    });
    const auto fillable = [&](int x, int y) {
        if (!open[(y - box.top) * w + (x - box.left)])
            return false;
        const uint8_t* p = bitmap.row(y) + x * 3;
        return p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
    };
    // Scanline fill: each popped seed fills its whole run, then queues the
    // runs above and below. Filled pixels turn black and so stop matching.
    std::vector<QPoint> seeds{seed};
    while (!seeds.empty()) {
        const QPoint s = seeds.back();
        seeds.pop_back();
        // A queued seed may have been filled from another run in the meantime.
        if (!fillable(s.x(), s.y()))
            continue;
        int x1 = s.x();
        int x2 = s.x();
        while (x1 > box.left && fillable(x1 - 1, s.y()))
            --x1;
        while (x2 + 1 < box.right && fillable(x2 + 1, s.y()))
            ++x2;
        // Right and bottom edges are exclusive, hence the + 1.
        FillRectColour(bitmap, {x1, s.y(), x2 + 1, s.y() + 1}, kBlack);
        for (const int y : {s.y() - 1, s.y() + 1}) {
            if (y < box.top || y >= box.bottom)
                continue;
            // One seed per run is enough, as it spreads by itself. If columns 2, 3 and 5 match
            // under a run from 2 to 6, seeds go to 2 and 5. Only columns x1 to x2 are checked, so
            // the fill does not leak through diagonal contacts.
            bool inRun = false;
            for (int x = x1; x <= x2; ++x) {
                const bool f = fillable(x, y);
                if (f && !inRun)
                    seeds.emplace_back(x, y);
                inRun = f;
            }
        }
    }
}
