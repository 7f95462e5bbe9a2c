/*
 * Turns adjustment macros into file bytes and back into typed values. On the way out
 * MacroFileBytes appends the description to the values and MacroTextBytes encodes the result; on
 * the way in ReadMacroText feeds ReadMacroLines, and MacroLine, MacroInt and MacroSize, each built
 * on the one before, pick values by line index. Bad input throws AppError, but unreadable colour
 * factors come back as nullopt.
 */
#include "batch/MacroFile.h"

#include "core/AppError.h"
#include "core/Conversions.h"
#include "core/TextCodec.h"

#include <QFileInfo>
#include <cmath>

QByteArray MacroTextBytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text.toUtf8();
}

QByteArray MacroFileBytes(const QStringList& values, const QString& description)
{
    QStringList lines = values;
    const QStringList descriptionLines = SplitLines(description);
    // An empty description still takes its line.
    lines += descriptionLines.isEmpty() ? QStringList{QString()} : descriptionLines;
    return MacroTextBytes(lines);
}

QString ReadMacroText(const QString& path)
{
    bool ok = false;
    // ok stays false when the path is missing or names a folder, so both end in the same throw as
    // a failed read.
    const QString text = QFileInfo(path).isFile() ? ReadTextFile(path, &ok) : QString();
    if (!ok)
        throw AppError(QStringLiteral("O arquivo \"%1\" não pode ser lido.").arg(path));
    return text;
}

QStringList ReadMacroLines(const QString& path)
{
    return SplitLines(ReadMacroText(path));
}

const QString& MacroLine(const QStringList& lines, int i)
{
    if (i < 0 || i >= lines.size())
        throw AppError(QStringLiteral("A linha %1 do ajuste pré-definido está faltando.").arg(i));
    // The reference points into lines, so the list must outlive it.
    return lines.at(i);
}

int MacroInt(const QStringList& lines, int i)
{
    return StrToIntText(MacroLine(lines, i));
}

int MacroSize(const QStringList& lines, int i)
{
    const int value = MacroInt(lines, i);
    if (value < 0)
        throw AppError(QStringLiteral("O tamanho %1 da linha %2 do ajuste pré-definido está fora do intervalo.")
                           .arg(value)
                           .arg(i));
    return value;
}

namespace {

std::optional<ColourFactors> readFactors(const QStringList& lines, const QLocale& locale, bool commaToPoint)
{
    QLocale numbers = locale;
    // With grouping allowed, an English locale would take "1,250" for 1250. Rejected here, it
    // fails the first pass and the second reads it as 1.25.
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    auto read = [&](int i, double& factor) {
        if (i >= lines.size())
            return false;
        QString text = lines.at(i);
        if (commaToPoint) {
            const qsizetype comma = text.indexOf(QLatin1Char(','));
            if (comma >= 0)
                text[comma] = QLatin1Char('.');
        }
        bool ok = false;
        factor = numbers.toDouble(text.trimmed(), &ok);
        return ok && std::isfinite(factor); // "nan" and "inf" are not factors
    };
    ColourFactors f;
    if (read(13, f.black) && read(14, f.white) && read(12, f.red) && read(11, f.cyan) && read(7, f.green)
        && read(8, f.magenta) && read(9, f.yellow) && read(10, f.blue))
        return f;
    return std::nullopt;
}

} // namespace

std::optional<ColourFactors> ReadColourFactors(const QStringList& lines, const QLocale& locale)
{
    if (auto factors = readFactors(lines, locale, false))
        return factors;
    return readFactors(lines, locale, true);
}

bool IsSafeMacroName(const QString& name)
{
    // The dots are refused only as whole names; "a..b" passes.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}
