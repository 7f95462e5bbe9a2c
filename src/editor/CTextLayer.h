#pragma once
// A layer whose pixels are rendered from a text and a font: each line drawn
// in the font's colour on white, one text height below the other; the bitmap
// is as wide as the widest line. Anti-aliased glyph edges belong to the
// shape with their blended colours; the mask is black inside the shape.
#include "editor/CLayer.h"

#include <QString>

struct LayerFont {
    QString faceName;
    int size = 10;            // points, at 96 pixels per inch
    uint32_t colour = 0;      // 0x00BBGGRR
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const LayerFont&) const = default;
};

class CTextLayer : public CLayer {
public:
    // Rendered at once, at (0, 0).
    CTextLayer(const QString& text, const LayerFont& font);

    QString text;   // lines separated by line breaks
    LayerFont font;

    // Renders the text and font anew into the bitmaps and the shape.
    void Render();
    // Only the position follows the rectangle (left, top); the text is
    // rendered anew at its font size.
    void ResizeTo(const PixelRect& rect, int quality) override;
    std::unique_ptr<CLayer> Clone() const override;
    // Also the text and font when the other layer is a text layer.
    void CopyFrom(const CLayer& other) override;
};
