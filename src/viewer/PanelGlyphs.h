#pragma once
// Small pictures for the buttons of the image bar and the adjustments panel,
// drawn in code so they look the same on every desktop.
#include <QIcon>

enum class GlyphKind {
    FileList, Save, Prior, Next, FullScreen, ZoomFit, ZoomIn, Zoom100, ZoomOut,
    RotateLeft, RotateRight, Paste, Crop, Email, Restore, Resize,
    Clarivo, Replay, Variation, Edit, GrayScale,
    Record, Run, Delete, Basket, Undo,
};

QIcon Glyph(GlyphKind kind);
// A filled circle of the diameter, for the brush-size choices.
QPixmap BrushSizeGlyph(int diameter);
