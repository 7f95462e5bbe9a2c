#pragma once
// The arithmetic of the image page's zoom and panning, apart from the widgets.
#include <QPoint>
#include <QRect>
#include <QSize>

// Stepped zoom: 20 % per step; a step out never goes below 20 %.
int ZoomStepIn(int percent);
int ZoomStepOut(int percent);
// The picture's size at percent, each side rounded half to even.
QSize ZoomedSize(QSize picture, int percent);

// Where an image at image (position and size, in panel coordinates) goes so
// that it does not leave a gap at the panel's left or top, its right and
// bottom edges do not come inside the panel when it is at least as large, and
// it does not leave the panel altogether.
QPoint KeepImageInPanel(const QRect& image, QSize panel);
