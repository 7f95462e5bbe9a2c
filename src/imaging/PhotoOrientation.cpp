#include "imaging/PhotoOrientation.h"

#include <algorithm>
#include <cstring>

int ValidOrientation(int orientation)
{
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

bool OrientationSwapsSides(int orientation)
{
    return ValidOrientation(orientation) >= 5;
}

QSize UprightSize(int width, int height, int orientation)
{
    return OrientationSwapsSides(orientation) ? QSize(height, width) : QSize(width, height);
}

namespace {

// Stored (x, y) goes to upright (column, row):
//   1 (x, y)        2 (W-1-x, y)      3 (W-1-x, H-1-y)  4 (x, H-1-y)
//   5 (y, x)        6 (H-1-y, x)      7 (H-1-y, W-1-x)  8 (y, W-1-x)
bool mirrorsColumns(int o) { return o == 2 || o == 3; }   // sides kept: x runs backwards
bool mirrorsRows(int o) { return o == 3 || o == 4; }      // sides kept: y runs backwards
bool reversesStoredRows(int o) { return o == 6 || o == 7; } // sides swapped: row y lands in column H-1-y
bool reversesStoredColumns(int o) { return o == 7 || o == 8; } // sides swapped: x lands in row W-1-x

void copyPixel(uint8_t* to, const uint8_t* from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

} // namespace

void PlaceStoredRows(Bitmap24& out, const uint8_t* const* rows, int count, int firstRow, int storedWidth,
                     int storedHeight, int orientation)
{
    const int o = ValidOrientation(orientation);
    if (!OrientationSwapsSides(o)) {
        for (int i = 0; i < count; ++i) {
            const int y = firstRow + i;
            uint8_t* target = out.row(mirrorsRows(o) ? storedHeight - 1 - y : y);
            if (!mirrorsColumns(o)) {
                std::memcpy(target, rows[i], std::size_t(storedWidth) * 3);
                continue;
            }
            const uint8_t* from = rows[i];
            for (int x = storedWidth - 1; x >= 0; --x, from += 3)
                copyPixel(target + x * 3, from);
        }
        return;
    }
    // Each stored row becomes a column: walk the upright rows (stored x) and
    // write the batch's pixels side by side, so each upright row is touched
    // once per batch rather than once per stored row.
    for (int x = 0; x < storedWidth; ++x) {
        uint8_t* target = out.row(reversesStoredColumns(o) ? storedWidth - 1 - x : x);
        for (int i = 0; i < count; ++i) {
            const int y = firstRow + i;
            const int column = reversesStoredRows(o) ? storedHeight - 1 - y : y;
            copyPixel(target + column * 3, rows[i] + x * 3);
        }
    }
}

Bitmap24 UprightBitmap(Bitmap24 stored, int orientation)
{
    const int o = ValidOrientation(orientation);
    if (o == 1 || stored.isNull())
        return stored;
    const QSize size = UprightSize(stored.width(), stored.height(), o);
    Bitmap24 upright(size.width(), size.height());
    constexpr int kBatch = 16;
    const uint8_t* rows[kBatch];
    for (int y = 0; y < stored.height(); y += kBatch) {
        const int count = std::min(kBatch, stored.height() - y);
        for (int i = 0; i < count; ++i)
            rows[i] = stored.row(y + i);
        PlaceStoredRows(upright, rows, count, y, stored.width(), stored.height(), o);
    }
    return upright;
}
