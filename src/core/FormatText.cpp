/*
 * Builds the text in one pass from left to right and never rescans what it inserts, so an argument
 * holding "%s" stays literal.
 */
#include "core/FormatText.h"

QString FormatText(const QString& format, const QStringList& args)
{
    QString out;
    out.reserve(format.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('%') && i + 1 < format.size()) {
            const QChar kind = format.at(i + 1);
            if (kind == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            // "%d%% of %s" with "7" alone gives "7% of %s".
            if ((kind == QLatin1Char('s') || kind == QLatin1Char('d')) && next < args.size()) {
                out += args.at(next++);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
