/*
 * Formats the stored adjustment values as text lines, leaving integers locale-neutral and giving
 * the factors the caller's decimal separator.
 */
#include "imaging/CLImageConfig.h"

QStringList CLImageConfig::MacroLines(const QLocale& locale) const
{
    QLocale numbers = locale;
    // Without this, a German locale would write 1234.5 as 1.234,5; with it the line reads 1234,5.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    auto real = [&](double v) { return numbers.toString(v, 'g', 15); };
    return {
        QString::number(m_brightness),
        QString::number(m_contrast),
        QString::number(m_saturation),
        QString::number(m_sharpen),
        QString::number(m_smooth),
        QString::number(m_blur),
        m_grayScale ? QStringLiteral("-1") : QStringLiteral("0"),
        real(m_greenFactor),
        real(m_magentaFactor),
        real(m_yellowFactor),
        real(m_blueFactor),
        real(m_cyanFactor),
        real(m_redFactor),
        real(m_blackFactor),
        real(m_whiteFactor),
        QString::number(m_height),
        QString::number(m_width),
    };
}
