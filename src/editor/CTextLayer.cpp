/*
 * Renders a text layer by drawing the same lines twice, once in the font's colour for the image
 * and once in black to find the shape. The shape then determines the mask and which image pixels
 * are reset to white. Construction, resizing and cloning all end in Render, which rebuilds bitmaps
 * and shape from text and font alone. Code that changes either field directly has to call Render
 * afterwards.
 */
#include "editor/CTextLayer.h"

#include "editor/PixelFill.h"
#include "imaging/ColourValue.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A size of 10 points gives 13.33 and so 13 pixels. The lower limit of 1 is there because QFont
// accepts only pixel sizes above zero.
QFont ToQFont(const LayerFont& font)
{
    QFont f(font.faceName);
    // Point sizes are meant at 96 pixels per inch, whatever the screen.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The lines drawn in the colour on white.
QImage Draw(const QStringList& lines, const QFont& font, int width, int height, int lineHeight, QColor colour)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(colour);
    // drawText takes the baseline as its y, so the ascent is added to bring the top of the first
    // line to row 0.
    const int ascent = QFontMetrics(font).ascent();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(0, i * lineHeight + ascent, lines[i]);
    painter.end();
    return canvas;
}

} // namespace

CTextLayer::CTextLayer(const QString& text, const LayerFont& font) : text(text), font(font)
{
    Render();
}

void CTextLayer::Render()
{
    // The pair \r\n is tried first, otherwise one such line break would count as two and add an
    // empty line.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.height();
    const int height = lineHeight * static_cast<int>(lines.size());
    // An empty text still splits into one empty line, so it is the width of 0 that leads here and
    // leaves an empty bitmap and shape.
    if (width <= 0 || height <= 0) {
        pixels = CBitmap();
        shape = Region();
        return;
    }
    const QColor colour(ColourRed(font.colour), ColourGreen(font.colour), ColourBlue(font.colour));
    Bitmap24 image = Bitmap24::fromQImage(Draw(lines, qfont, width, height, lineHeight, colour));
    // The shape comes from the glyphs' coverage, drawn in black, so a text
    // in white (or any light colour) still has its shape.
    const Bitmap24 coverage = Bitmap24::fromQImage(Draw(lines, qfont, width, height, lineHeight, Qt::black));
    shape = Region::OfNonColourPixels(coverage, kWhite);
    Bitmap24 mask(width, height);
    FillRectColour(mask, {0, 0, width, height}, kWhite);
    FillRegionColour(mask, shape, kBlack);
    FillRegionColour(image, Region(PixelRect{0, 0, width, height}) - shape, kWhite);
    pixels.Assign(std::move(image), std::move(mask));
}

// The rectangle's width and height and the quality have no effect on the rendered size.
void CTextLayer::ResizeTo(const PixelRect& rect, int)
{
    changed = true;
    left = rect.left;
    top = rect.top;
    Render();
}

std::unique_ptr<CLayer> CTextLayer::Clone() const
{
    auto copy = std::make_unique<CTextLayer>(text, font);
    CloneInto(*copy);
    copy->Render();
    return copy;
}

void CTextLayer::CopyFrom(const CLayer& other)
{
    CLayer::CopyFrom(other);
    // Another kind of layer leaves the text and font alone. Nothing is rendered here.
    if (const auto* textLayer = dynamic_cast<const CTextLayer*>(&other)) {
        text = textLayer->text;
        font = textLayer->font;
    }
}
