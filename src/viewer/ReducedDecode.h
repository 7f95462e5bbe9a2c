#pragma once
// A reduced copy of a large JPEG for the fitted view, decoded on another core
// while the full picture decodes: libjpeg-turbo scales by eighths inside the
// decoder, so the copy costs a fraction of the full decode, and the fitted
// view is then drawn from it instead of averaging every pixel of the photo.
#include "imaging/Bitmap24.h"

#include <QSize>
#include <QString>
#include <future>

// Starts decoding `path` at the smallest eighth scale whose result still
// covers the picture fitted into `panel`. The result is empty when that is not
// worth it (not a JPEG, unreadable, a picture too large to be decoded whole,
// or one less than twice the fitted size, or one the read-ahead holds) or
// when the decode fails.
std::future<Bitmap24> StartReducedDecode(const QString& path, QSize panel);

// True when `reduced` is the size the decoder gives `picture` at some eighth
// scale: a reduced copy of another picture (or of one loaded differently) is
// never drawn in its place.
bool IsEighthScaleOf(QSize reduced, QSize picture);

// The size a picture is shown at when fitted proportionally into `panel`.
QSize FittedSize(QSize picture, QSize panel);
