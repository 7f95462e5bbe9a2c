#pragma once
// The render options kept beside a picture: the image shown (and saved) is
// re-rendered from the untouched picture through all of them whenever one
// changes. Every field starts neutral.
struct BitmapOptions {
    int Lightness = 0;     // -200..200, "Brilho"
    int Contrast = 0;      // -255..255
    int Saturation = -1;   // 0..1000, -1 = off
    int Sharpen = 0;       // 0..5, "Desembaçar"
    int GaussianBlur = 0;  // 0..5, "Suavizar"
    int Sponge = 0;        // 0..10, "Borrar"
    bool GrayScale = false;

    bool IsNeutral() const { return *this == BitmapOptions{}; }
    bool operator==(const BitmapOptions&) const = default;
};
