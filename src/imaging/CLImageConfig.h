#pragma once
// The adjustment state of the image the viewer shows: the last value written
// to each render option, whether grey scale was applied, the eight colour
// factors, the size after the last resize and the file name. Values only, no
// history; the viewer replaces the whole object when another image is shown.
// A fresh state holds 0 everywhere (a colour factor of 0 means "not set"),
// grey scale false and an empty file name. Setters do not validate.
#include <QLocale>
#include <QString>
#include <QStringList>

class CLImageConfig {
public:
    int Saturation() const { return m_saturation; }
    double RedFactor() const { return m_redFactor; }
    double MagentaFactor() const { return m_magentaFactor; }
    double BlueFactor() const { return m_blueFactor; }
    int Smooth() const { return m_smooth; }
    int Sharpen() const { return m_sharpen; }
    int Contrast() const { return m_contrast; }
    double GreenFactor() const { return m_greenFactor; }
    int Blur() const { return m_blur; }
    double CyanFactor() const { return m_cyanFactor; }
    double YellowFactor() const { return m_yellowFactor; }
    int Brightness() const { return m_brightness; }
    bool GrayScale() const { return m_grayScale; }
    int Zoom() const { return m_zoom; }
    const QString& FileName() const { return m_fileName; }
    double WhiteFactor() const { return m_whiteFactor; }
    double BlackFactor() const { return m_blackFactor; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // An adjustment operation or the colour variation ran on the image since
    // it was opened; saving keeps the mark, only a fresh state clears it.
    bool Adjusted() const { return m_adjusted; }

    void SetSaturation(int value) { m_saturation = value; }
    void SetRedFactor(double value) { m_redFactor = value; }
    void SetMagentaFactor(double value) { m_magentaFactor = value; }
    void SetBlueFactor(double value) { m_blueFactor = value; }
    void SetSmooth(int value) { m_smooth = value; }
    void SetSharpen(int value) { m_sharpen = value; }
    void SetContrast(int value) { m_contrast = value; }
    void SetGreenFactor(double value) { m_greenFactor = value; }
    void SetBlur(int value) { m_blur = value; }
    void SetCyanFactor(double value) { m_cyanFactor = value; }
    void SetYellowFactor(double value) { m_yellowFactor = value; }
    void SetBrightness(int value) { m_brightness = value; }
    void SetGrayScale(bool value) { m_grayScale = value; }
    void SetZoom(int value) { m_zoom = value; }
    void SetFileName(const QString& value) { m_fileName = value; }
    void SetWhiteFactor(double value) { m_whiteFactor = value; }
    void SetBlackFactor(double value) { m_blackFactor = value; }
    void SetWidth(int value) { m_width = value; }
    void SetHeight(int value) { m_height = value; }
    void SetAdjusted(bool value) { m_adjusted = value; }

    // The seventeen values of an adjustment macro, one per line, in the macro
    // order: brightness, contrast, saturation, sharpen, smooth, blur, grey
    // scale, green, magenta, yellow, blue, cyan, red, black, white, height,
    // width. Integers in plain decimal, grey scale "-1" / "0", factors in the
    // shortest general form with up to 15 significant digits and the locale's
    // decimal separator.
    QStringList MacroLines(const QLocale& locale = QLocale()) const;

private:
    int m_saturation = 0;
    double m_redFactor = 0;
    double m_magentaFactor = 0;
    double m_blueFactor = 0;
    int m_smooth = 0;
    int m_sharpen = 0;
    int m_contrast = 0;
    double m_greenFactor = 0;
    int m_blur = 0;
    double m_cyanFactor = 0;
    double m_yellowFactor = 0;
    int m_brightness = 0;
    bool m_grayScale = false;
    int m_zoom = 0;
    QString m_fileName;
    double m_whiteFactor = 0;
    double m_blackFactor = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_adjusted = false;
};
