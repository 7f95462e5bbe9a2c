#pragma once
// The pictures of the progress windows, drawn by the program itself.
#include <QPixmap>

// The 16 x 16 glyph of "&Parar": a red stop sign.
QPixmap StopGlyph();
// The picture of the "Abrindo..." window: a folder with pages flying out.
QPixmap OpeningPicture();
