#pragma once
// The steps of an editor macro: one class per recordable operation of the
// layer area. Each step knows its line in a ".mcr" file (the word, then its
// fields separated by "," without spaces) and how to replay itself.
//
// Colours are 0x00BBGGRR; transparency, opacity and angle are written
// multiplied by 100 and rounded, and divided by 100 when read.
#include "editor/CAbstractBrush.h"
#include "editor/CSelection.h"
#include "editor/EditorTool.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CLayerArea;

// What one replay remembers from step to step.
struct CMacroReplayState {
    bool brushSet = false;                       // a BRUSH_SET was replayed
    EditorTool brushTool = EditorTool::TranspPainter; // its tool
    bool strokeOpen = false; // the last step was a stroke segment ending at strokeEnd
    QPoint strokeEnd;
};

class CMacro {
public:
    virtual ~CMacro();
    // The operation word, as written in the file.
    virtual QString Word() const = 0;
    // The fields after the word, as written in the file.
    virtual QStringList Args() const = 0;
    // Repeats the operation on the area. Steps whose precondition fails
    // (no selection, no layer below, ...) do nothing.
    virtual void Play(CLayerArea& area, CMacroReplayState& state) const = 0;
    // The file line: the word and the fields joined by ",".
    QString Line() const;
};

class CLayerPropertiesMacro : public CMacro {
public:
    QString Word() const override { return QStringLiteral("LAYER_PROPERTIES"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    int32_t left = 0;
    int32_t top = 0;
    int32_t width = -1;  // -1: not given (a move)
    int32_t height = -1; // -1: not given (the layer's present height)
    double transparency = 0;
    bool visible = true;
};

class CCropMacro : public CMacro {
public:
    QString Word() const override { return QStringLiteral("CROP"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class CRotationMacro : public CMacro {
public:
    QString Word() const override { return QStringLiteral("ROTATION"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    double angle = 0; // degrees
};

class CSelectionOpMacro : public CMacro {
public:
    enum Op { InsideClear = 0, OutsideClear = 1, InvertSel = 2 };
    QString Word() const override { return QStringLiteral("SEL_OP"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    Op op = InsideClear;
};

class COtherOpMacro : public CMacro {
public:
    QString Word() const override { return QStringLiteral("OTHER_OP"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    QString name;
    QString first;
    QString second;
    QString third;
};

class CClipMacro : public CMacro {
public:
    enum Op { Copy = 0, Paste = 1, Cut = 2 };
    QString Word() const override { return QStringLiteral("CLIP"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    Op op = Copy;
};

class CLayerSelectionMacro : public CMacro {
public:
    QString Word() const override { return QStringLiteral("LAYER_SELECTION"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    SelectionMode mode = SelectionMode::Add;
};

class CLayerListActionMacro : public CMacro {
public:
    enum Action { New = 0, Remove = 1, Merge = 2, Duplicate = 3, Up = 4, Down = 5, Select = 6 };
    QString Word() const override { return QStringLiteral("LAYERS_ACTION"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    Action action = New;
    int32_t index = -1;
};

class CStrokeMacro : public CMacro {
public:
    QString Word() const override { return QStringLiteral("STROKE_SEL"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    uint32_t colour = 0;
    int32_t penWidth = 1;
    int32_t penHeight = 1;
};

class CFillMacro : public CMacro {
public:
    QString Word() const override { return QStringLiteral("FILL_SEL"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    uint32_t colour = 0;
};

class CSelectionMacro : public CMacro {
public:
    enum Kind { Ellipse = 0, Rectangle = 1, Polygon = 2 };
    QString Word() const override { return QStringLiteral("SELECT"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    Kind kind = Rectangle;
    SelectionMode mode = SelectionMode::Replace;
    std::vector<QPoint> points;
};

class CBrushFromToMacro : public CMacro {
public:
    QString Word() const override { return QStringLiteral("BRUSH_FROM_TO"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    QPoint from;
    QPoint to;
};

class CBrushSetMacro : public CMacro {
public:
    enum Kind { Painter = 0, Eraser = 1, Blurer = 2, ColorFadingPainting = 3 };
    QString Word() const override { return QStringLiteral("BRUSH_SET"); }
    QStringList Args() const override;
    void Play(CLayerArea& area, CMacroReplayState& state) const override;

    // The kind painting with the tool, or false for a tool no kind stands for.
    static bool KindOfTool(EditorTool tool, Kind* kind);
    static EditorTool ToolOfKind(Kind kind);
    // The setting of the brush as the tool uses it; false as KindOfTool.
    static bool FromBrush(EditorTool tool, const CAbstractBrush& brush, CBrushSetMacro* setting);
    bool operator==(const CBrushSetMacro& other) const;

    Kind kind = Painter;
    uint32_t colour = 0;
    int32_t width = 1;
    int32_t height = 1;
    double opacity = 1;
    CAbstractBrush::ShapeKind shape = CAbstractBrush::Round;
};
