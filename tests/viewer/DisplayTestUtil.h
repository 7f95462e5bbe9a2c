#pragma once
// Helpers of the image display and adjustments panel tests.
#include "imaging/Bitmap24.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

namespace display_test {

// Each pixel tells where it is: blue = x, green = y (both mod 256), red = 7.
inline Bitmap24 Coded(int width, int height)
{
    Bitmap24 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.row(y) + 3 * x;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
        }
    return b;
}

// The shipped settings and Portuguese texts in the test's data folder.
inline void InstallLanguage()
{
    const QString data = testing_support::sourceDir() + QStringLiteral("/data/");
    QFile config(data + QStringLiteral("config.ini"));
    QFile language(data + QStringLiteral("lang/pt_BR.ini"));
    if (config.open(QIODevice::ReadOnly))
        testing_support::writeHomeFile(QStringLiteral("config.ini"), config.readAll());
    if (language.open(QIODevice::ReadOnly))
        testing_support::writeHomeFile(QStringLiteral("lang/pt_BR.ini"), language.readAll());
}

// Saves a picture of a widget when PICTROVA_SCREENSHOT_DIR names a folder
// (for looking at the panel and the display by eye).
inline void SaveScreenshot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("PICTROVA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace display_test
