// The file lines of the macro steps.
#include "editor/CMacro.h"

#include "editor/CMacroWords.h"

#include <cmath>

namespace {

// 64 bits hold any unsigned 32-bit value without a change of sign.
QString Number(int64_t value)
{
    return QString::number(value);
}

// Transparency, opacity and angle are kept in hundredths.
QString Hundredths(double value)
{
    // Rounding matters because 0.29 * 100 comes out just below 29 in floating point and a plain
    // cast would give 28.
    return QString::number(static_cast<int64_t>(std::nearbyint(value * 100)));
}

} // namespace

CMacro::~CMacro() = default;

QString CMacro::Line() const
{
    // The word goes in front of the arguments, so their order in each Args is the order of the
    // fields in the file line.
    QStringList fields = Args();
    fields.prepend(Word());
    return fields.join(QLatin1Char(','));
}

QStringList CLayerPropertiesMacro::Args() const
{
    return {Number(left), Number(top), Number(width), Number(height), Hundredths(transparency),
            visible ? QStringLiteral("1") : QStringLiteral("0")};
}

QStringList CCropMacro::Args() const
{
    return {Number(left), Number(top), Number(right), Number(bottom)};
}

QStringList CRotationMacro::Args() const
{
    return {Hundredths(angle)};
}

QStringList CSelectionOpMacro::Args() const
{
    // The value is used directly as an index, so the word list must keep the order of the values.
    return {SelectionOpWords()[op]};
}

QStringList COtherOpMacro::Args() const
{
    // These texts are joined unescaped, so a comma inside one would count as a field separator.
    return {name, first, second, third};
}

QStringList CClipMacro::Args() const
{
    return {ClipWords()[op]};
}

QStringList CLayerSelectionMacro::Args() const
{
    return {SelectionModeWords()[static_cast<int>(mode)]};
}

QStringList CLayerListActionMacro::Args() const
{
    return {LayerActionWords()[action], Number(index)};
}

QStringList CStrokeMacro::Args() const
{
    return {Number(colour), Number(penWidth), Number(penHeight)};
}

QStringList CFillMacro::Args() const
{
    return {Number(colour)};
}

QStringList CSelectionMacro::Args() const
{
    // The number of points comes before the coordinates, which tells where the list ends: (1,2)
    // and (3,4) are written as 2,1,2,3,4.
    QStringList fields{ShapeWords()[kind], SelectionModeWords()[static_cast<int>(mode)],
                       Number(static_cast<int64_t>(points.size()))};
    for (const QPoint& p : points)
        fields << Number(p.x()) << Number(p.y());
    return fields;
}

QStringList CBrushFromToMacro::Args() const
{
    return {Number(from.x()), Number(from.y()), Number(to.x()), Number(to.y())};
}

QStringList CBrushSetMacro::Args() const
{
    // The shape words are shared with the selection macro; index 1 is used for a square brush and
    // 0 for any other.
    return {BrushKindWords()[kind],
            Number(colour),
            Number(width),
            Number(height),
            Hundredths(opacity),
            ShapeWords()[shape == CAbstractBrush::Square ? 1 : 0]};
}

bool CBrushSetMacro::KindOfTool(EditorTool tool, Kind* kind)
{
    // For a tool without a brush kind the result is false and *kind keeps its value.
    switch (tool) {
    case EditorTool::TranspPainter: *kind = Painter; return true;
    case EditorTool::TranspEraser: *kind = Eraser; return true;
    case EditorTool::BlurBrush: *kind = Blurer; return true;
    case EditorTool::ColourRemover: *kind = ColorFadingPainting; return true;
    default: return false;
    }
}

// The inverse of KindOfTool for the four kinds. Painter leaves the switch and shares the final
// return, which also catches any value outside the enum.
EditorTool CBrushSetMacro::ToolOfKind(Kind kind)
{
    switch (kind) {
    case Eraser: return EditorTool::TranspEraser;
    case Blurer: return EditorTool::BlurBrush;
    case ColorFadingPainting: return EditorTool::ColourRemover;
    case Painter: break;
    }
    return EditorTool::TranspPainter;
}

bool CBrushSetMacro::FromBrush(EditorTool tool, const CAbstractBrush& brush, CBrushSetMacro* setting)
{
    // Checked first, so a tool without a brush kind leaves the setting untouched.
    if (!KindOfTool(tool, &setting->kind))
        return false;
    setting->colour = brush.colour;
    setting->width = brush.width();
    setting->height = brush.height();
    setting->opacity = brush.opacity;
    setting->shape = brush.shapeKind();
    return true;
}

bool CBrushSetMacro::operator==(const CBrushSetMacro& other) const
{
    // Opacity is compared as stored, not as the rounded hundredths that go into the file.
    return kind == other.kind && colour == other.colour && width == other.width && height == other.height &&
           opacity == other.opacity && shape == other.shape;
}
