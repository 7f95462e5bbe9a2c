#pragma once
// The tools of the layer area.
enum class EditorTool {
    MoveLayer = 1,
    ShapeEraser = 2,
    TranspEraser = 3,
    ColourPicker = 4,
    ResizeLayer = 5,
    RotateLayer = 6,
    OpaquePainter = 7,
    TranspPainter = 8,
    ColourRemover = 9,
    BlurBrush = 10,
    RectSelection = 11,
    FreeSelection = 12,
    FloodFill = 13,
    Crop = 14,
};

// Modifier keys and buttons of a pointer or key event.
namespace ShiftState {
constexpr int Shift = 1;
constexpr int Alt = 2;
constexpr int Ctrl = 4;
constexpr int LeftButton = 8;
} // namespace ShiftState

enum class MouseButton { Left, Right, Middle };
