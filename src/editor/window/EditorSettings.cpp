/*
 * Keeps the editor's canvas size, tool window places and visibility, and bar values as text in one
 * section of the settings store. Reading replaces unusable text with defaults and forces numbers
 * into range, while the writers store values as given. The bar values are read only after every
 * window place has been read; visibility does not depend on that.
 */
#include "editor/window/EditorSettings.h"

#include "core/ConfigStore.h"
#include "editor/window/ColourText.h"
#include "imaging/ImageLimits.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("EDITOR");

// Settings keys of each tool window, in ToolWindow order.
struct ToolWindowKeys {
    const char* left;
    const char* top;
    const char* visible;
};
// The row number is also the index into places and visible, so changing the order would swap the
// windows' stored settings.
constexpr std::array<ToolWindowKeys, kToolWindowCount> kKeys{{
    {"frm_main_left", "frm_main_top", "frm_main_visible"},
    {"frm_layer_left", "frm_layer_top", "frm_layer_visible"},
    {"frm_effect_left", "frm_effect_top", "frm_effect_visible"},
    {"frm_zoom_left", "frm_zoom_top", "frm_zoom_visible"},
}};

QString Read(const char* key, const QString& defaultValue)
{
    return ReadString(kSection, QLatin1String(key), defaultValue);
}

void Write(const char* key, const QString& value)
{
    WriteString(kSection, QLatin1String(key), value);
}

// An empty result separates missing or malformed text from a real 0, which the place and canvas
// readers rely on.
std::optional<int> Number(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int NumberOr(const char* key, const QString& defaultValue)
{
    // The default is used again when the stored text is not a number: "abc" under brush_size gives
    // 8.
    return Number(Read(key, defaultValue)).value_or(defaultValue.toInt());
}

uint32_t ColourOr(const char* key)
{
    // Text that TextToColour refuses becomes 0, black.
    return TextToColour(Read(key, QStringLiteral("0"))).value_or(0);
}

// "True"/"False" or a number; anything else keeps the default.
bool BoolOr(const char* key, bool defaultValue)
{
    const QString text = Read(key, defaultValue ? QStringLiteral("True") : QStringLiteral("False")).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<int> n = Number(text))
        return *n != 0;
    return defaultValue;
}

// A coordinate outside 0..limit becomes 1, the limit itself still passing: for a width of 1920,
// 1920 stays, while 1921 and -5 become 1.
int OnScreen(int value, int limit)
{
    return value < 0 || value > limit ? 1 : value;
}

EditorBarSettings ReadBars()
{
    EditorBarSettings b;
    // Out-of-range numbers move to the nearest bound: opacity 150 becomes 100 and font size 0
    // becomes 1. The brush size and font index have only a lower bound.
    b.brushOpacity = std::clamp(NumberOr("brush_opacity", QStringLiteral("100")), 0, 100);
    b.brushSize = std::max(1, NumberOr("brush_size", QStringLiteral("8")));
    b.brushColour = ColourOr("brush_color");
    b.fontIndex = std::max(0, NumberOr("font_name", QStringLiteral("0")));
    b.fontColour = ColourOr("font_color");
    b.fontStyle = std::clamp(NumberOr("font_style", QStringLiteral("0")), 0, 3);
    b.fontSize = std::clamp(NumberOr("font_size", QStringLiteral("15")), 1, 360);
    return b;
}

} // namespace

QSize ReadCanvasSize()
{
    const std::optional<int> w = Number(Read("frm_canvas_w", QStringLiteral("640")));
    const std::optional<int> h = Number(Read("frm_canvas_h", QStringLiteral("480")));
    // Width and height fall back together: 800 with an unreadable height gives 640 x 480, not 800
    // x 480. The decode limit is asked only about positive sizes.
    if (!w || !h || *w < 1 || *h < 1 || !FitsDecodeLimit(*w, *h))
        return {640, 480};
    return {*w, *h};
}

void WriteCanvasSize(QSize size)
{
    Write("frm_canvas_w", QString::number(size.width()));
    Write("frm_canvas_h", QString::number(size.height()));
}

EditorSettings ReadEditorSettings(QSize screen)
{
    EditorSettings s;
    bool placesRead = true;
    for (int i = 0; i < kToolWindowCount && placesRead; ++i) {
        // The empty default makes a missing place fail in Number instead of passing as 0.
        const std::optional<int> left = Number(Read(kKeys[i].left, QString()));
        const std::optional<int> top = left ? Number(Read(kKeys[i].top, QString())) : std::nullopt;
        if (!left || !top) {
            // The first unreadable place ends the loop. Earlier windows keep the places just read,
            // later ones their initial values, and the bars are not read.
            placesRead = false;
            break;
        }
        s.places[i] = QPoint(OnScreen(*left, screen.width()), OnScreen(*top, screen.height()));
    }
    if (placesRead) {
        s.bars = ReadBars();
        s.barsRead = true;
    }
    bool previous = false;
    for (int i = 0; i < kToolWindowCount; ++i) {
        // Each window's default is the result of the one before, starting from false: "True", "x",
        // "False", "x" read as true, true, false, false.
        previous = BoolOr(kKeys[i].visible, previous);
        s.visible[i] = previous;
    }
    return s;
}

void WriteToolWindowVisibility(const std::array<bool, kToolWindowCount>& visible)
{
    // The words are those BoolOr recognises.
    for (int i = 0; i < kToolWindowCount; ++i)
        Write(kKeys[i].visible, visible[i] ? QStringLiteral("True") : QStringLiteral("False"));
}

void WriteToolWindowPlaces(const std::array<QPoint, kToolWindowCount>& places)
{
    for (int i = 0; i < kToolWindowCount; ++i) {
        // Stored without a range check; OnScreen applies the limits at the next reading, for the
        // screen of that time.
        Write(kKeys[i].left, QString::number(places[i].x()));
        Write(kKeys[i].top, QString::number(places[i].y()));
    }
}

void WriteBarSettings(const EditorBarSettings& b)
{
    Write("brush_opacity", QString::number(b.brushOpacity));
    Write("brush_size", QString::number(b.brushSize));
    // Colours are stored by name where one exists, so black is written as "clBlack", which
    // ColourOr reads back.
    Write("brush_color", ColourToText(b.brushColour));
    Write("font_name", QString::number(b.fontIndex));
    Write("font_color", ColourToText(b.fontColour));
    Write("font_style", QString::number(b.fontStyle));
    Write("font_size", QString::number(b.fontSize));
}
