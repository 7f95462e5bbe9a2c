/*
 * Holds the spellings that macro lines use for their options, one list per option, built on first
 * use and shared by reference. The parser looks a word up and casts its index to the matching
 * enum, so reordering or inserting words changes what existing files mean. A new word belongs at
 * the end, together with an enum value of the same number. The shape list is instead compared
 * entry by entry, at fixed positions.
 */
#pragma once
// The option words of macro lines, in the order of their values; an
// unrecognised word reads as the first of its list.
#include <QStringList>

inline const QStringList& SelectionModeWords()
{
    static const QStringList words{QStringLiteral("AD_ADD"), QStringLiteral("AD_DIFF"), QStringLiteral("AD_JUST"),
                                   QStringLiteral("AD_INTER")};
    return words;
}

inline const QStringList& SelectionOpWords()
{
    static const QStringList words{QStringLiteral("SO_INSIDE_CLEAR"), QStringLiteral("SO_OUTSIDE_CLEAR"),
                                   QStringLiteral("SO_INVERT_SEL")};
    return words;
}

inline const QStringList& ClipWords()
{
    static const QStringList words{QStringLiteral("CO_COPY"), QStringLiteral("CO_PASTE"), QStringLiteral("CO_CUT")};
    return words;
}

inline const QStringList& LayerActionWords()
{
    // LLA_SELECT has index 6, the value of Select in CLayerListActionMacro.
    static const QStringList words{QStringLiteral("LLA_NEW"),  QStringLiteral("LLA_REMOVE"),
                                   QStringLiteral("LLA_MERGE"), QStringLiteral("LLA_DUPLICATE"),
                                   QStringLiteral("LLA_UP"),   QStringLiteral("LLA_DOWN"),
                                   QStringLiteral("LLA_SELECT")};
    return words;
}

inline const QStringList& BrushKindWords()
{
    static const QStringList words{QStringLiteral("BO_PAINTER"), QStringLiteral("BO_ERASER"),
                                   QStringLiteral("BO_BLURER"), QStringLiteral("BO_COLOR_FADING_PAINTING")};
    return words;
}

// SELECT kinds, also the BRUSH_SET shapes (round, square).
inline const QStringList& ShapeWords()
{
    static const QStringList words{QStringLiteral("S_CIRCLE"), QStringLiteral("S_SQUARE"),
                                   QStringLiteral("S_MISSHAPEN")};
    return words;
}
