#pragma once
// The arithmetic of the image page's zoom and panning, apart from the widgets.
#include <QPoint>
#include <QRect>
#include <QSize>

// Stepped zoom on multiples of 20 %, from the scale shown (in percent; the
// fitted view's scale is any number): a step in goes to the next multiple
// above it, a step out to the next one below it, never under 20 %. So a step
// in always enlarges, and a step out never enlarges beyond 20 %.
int ZoomStepIn(double percent);
int ZoomStepOut(double percent);
// The picture's size at percent, each side rounded half to even.
QSize ZoomedSize(QSize picture, int percent);

// Where an image at image (position and size, in panel coordinates) goes so
// that it does not leave a gap at the panel's left or top, its right and
// bottom edges do not come inside the panel when it is at least as large, and
// it does not leave the panel altogether; along a side where it is smaller
// than the panel it is centred.
QPoint KeepImageInPanel(const QRect& image, QSize panel);
