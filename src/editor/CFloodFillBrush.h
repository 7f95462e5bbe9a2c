#pragma once
// Fills the connected area around the clicked point with black.
#include "editor/CAbstractBrush.h"

class CFloodFillBrush : public CAbstractBrush {
public:
    static constexpr const char* kRegisteredName = "FLOOD_FILL";
    void Paint(const Region& region, Bitmap24& image, Bitmap24& mask) override;
    // Within the region: when the seed lay outside the layer's shape (the
    // layer was just extended with white, transparent pixels) the white area
    // of the image and the white area of the mask connected to the seed
    // become black; otherwise the pure red (0x000000FF) area of the image
    // connected to it becomes black. Four-neighbour connectivity.
    void Fill(const Region& region, QPoint seed, Bitmap24& mask, Bitmap24& image, bool seedOutsideShape) override;
    bool FillsFromSeed() const override { return true; }
};

// Paints black every pixel of the bitmap inside the region that has exactly
// the colour and is four-connected to the seed through such pixels.
void FloodFillColour(Bitmap24& bitmap, const Region& region, QPoint seed, uint32_t colour);
