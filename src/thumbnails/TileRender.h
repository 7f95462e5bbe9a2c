#pragma once
// The pixel side of thumbnail tiles, free of widgets: the size and framing a
// source picture gets, loading a source at no more resolution than that size
// needs, and the date texts written on tile pictures.
//
// Sizes follow the JPEG half-scale rule: a JPEG file is sized from its
// half-scale size (width and height halved, rounded up), any other file from
// its full size. The pixels of a JPEG are decoded at the smallest DCT scale
// (M/8) whose result is still at least the fitted size, then resampled, so a
// large photo is never decoded at more than the tile needs while every size
// and window stays what the half-scale rule gives. At one eighth the picture
// comes from the DC terms alone (JpegEighthDecoder.h).
#include "imaging/Bitmap24.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <functional>

// Tile picture sizes.
constexpr int kTileSize = 120;      // the tile control, square
constexpr int kThumbFit = 110;      // thumbnails: fitted into 110 x 110
constexpr int kFocalWidth = 640;    // focal thumbnails: fitted into 640 x 480 ...
constexpr int kFocalHeight = 480;
constexpr int kFocalWindow = 118;   // ... then the centred 118 x 118 window
constexpr int kPreviewFit = 50;     // folder previews: each image into 50 x 50

// What a tile picture becomes: resampled to width x height, or (crop)
// stretched to width x height and cut to the centred kFocalWindow window.
struct TileFit {
    int width = 0;
    int height = 0;
    bool crop = false;
};

// The fit of a width x height picture in view mode 1 (thumbnails) or any
// other mode (focal): 110 x 110 resampled; focal fits 640 x 480 and crops,
// unless that result is narrower or lower than the tile, when it falls back to
// the 110 x 110 fit of the unreduced size.
TileFit FitTile(int width, int height, int viewMode);

// A source file loaded for a tile: the size fitting starts from (half scale
// for JPEG files) and the decoded pixels.
struct TileSource {
    Bitmap24 picture;
    int baseWidth = 0;
    int baseHeight = 0;
};

// The smallest pixel size a caller will use of a picture whose fitting size
// is baseWidth x baseHeight.
using NeededSize = std::function<QSize(int baseWidth, int baseHeight)>;

// Loads path by its lower-cased extension: ".jpg"/".jpeg" through the JPEG
// decoder at the smallest scale that still gives the needed size, ".bmp",
// ".gif", ".wmf" through the program's image files, ".heic"/".heif"/".avif"
// through libheif (the file's preview when the picture is too large to decode
// whole), any other extension through Qt's reader for that extension
// (transparent pixels on white). Every picture comes out upright.
// False (picture empty) when the file cannot be read.
bool LoadTileSource(const QString& path, const NeededSize& needed, TileSource& source);

// A ".jpg" or ".jpeg" name, letters in any case: read by the JPEG decoder.
bool IsJpegName(const QString& path);

// The tile picture of an image file (steps: load, fit, resample or crop); an
// empty bitmap when the file cannot be read.
Bitmap24 ProduceTilePicture(const QString& path, int viewMode);
// Applies a fit to a loaded picture.
Bitmap24 ApplyTileFit(const Bitmap24& picture, const TileFit& fit);
// An image fitted into 50 x 50 and resampled (folder previews); empty when
// the file cannot be read.
Bitmap24 ProducePreviewPicture(const QString& path);

// The file's date written on an image tile picture: at (5, 2) in black, then
// at (6, 3) in white, without text background.
void DrawTileDate(Bitmap24& picture, const QDate& day);
// The folder's date written on a composed folder picture on a silver text
// background: white at (27, 106), white at (29, 108), black at (28, 107).
void DrawFolderDate(Bitmap24& picture, const QDate& day);
