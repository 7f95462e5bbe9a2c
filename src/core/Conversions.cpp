/*
 * Parses settings text into integers and booleans. The boolean and tolerant parsers both end in
 * StrToIntText, so syntax and range failures start there as an AppError quoting the text.
 */
#include "core/Conversions.h"

#include "core/AppError.h"

int StrToIntText(const QString& text)
{
    bool ok = false;
    int value = 0;
    const QString t = text.trimmed();
    // Only an optional sign and decimal digits: no hex, no blanks inside.
    bool digitsOnly = !t.isEmpty();
    for (qsizetype i = 0; i < t.size() && digitsOnly; ++i)
        digitsOnly = t[i].isDigit() || (i == 0 && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')));
    if (digitsOnly)
        value = t.toInt(&ok, 10);
    // A sign alone and a number beyond 32 bits pass the digit check, but toInt leaves ok false:
    // "2147483648" is refused here just like "12a".
    if (!ok)
        throw AppError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return value;
}

bool StrToBoolText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    try {
        return StrToIntText(t) != 0;
    } catch (const AppError&) {
        // Thrown anew so that the message speaks of a boolean and quotes the text untrimmed.
        throw AppError(QStringLiteral("'%1' não é um valor booleano válido").arg(text));
    }
}

QString BoolToText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

int TolerantInt(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    // A failure quotes the text after the removal: "1.x" is reported as '1x'.
    return StrToIntText(t);
}
