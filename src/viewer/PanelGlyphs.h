#pragma once
// Small pictures for the buttons of the image bar and the adjustments panel,
// and for the file types of the file list, drawn in code so they look the
// same on every desktop.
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
// A 16-pixel page holding a little landscape, its colour telling the file
// type apart: 1 JPEG, 2 BMP, 3 GIF, 4 WMF, 5 PNG, 6 ICO.
QIcon FileTypeGlyph(int iconIndex);
