// The layer area's operations reported to the macro recorder.
#include "editor/CLayerArea.h"

#include <algorithm>

// Turns finished operations into macro steps and hands them to the recorder. Each helper builds
// one step, fills in what a replay needs and passes it to Record, which takes ownership and adds
// it only while recording is on. The helpers test for recording themselves first, so that no step
// is built in vain and callers need not ask.
void CLayerArea::Record(std::unique_ptr<CMacro> step)
{
    if (Recording())
        m_macro.Add(std::move(step));
}

void CLayerArea::RecordLayerProperties(bool withSize)
{
    if (!Recording() || !currentLayer)
        return;
    auto step = std::make_unique<CLayerPropertiesMacro>();
    // Visibility and transparency lines carry the layer's place too, so
    // that their replay keeps the layer where the recording had it.
    step->left = currentLayer->left;
    step->top = currentLayer->top;
    // A size of -1 means that none was recorded: a plain move passes false and stores -1 for both,
    // while leaving the resize tool stores the real width and height.
    step->width = withSize ? currentLayer->Width() : -1;
    step->height = withSize ? currentLayer->Height() : -1;
    step->transparency = currentLayer->transparency;
    step->visible = currentLayer->visible;
    Record(std::move(step));
}

void CLayerArea::RecordLayerAction(CLayerListActionMacro::Action action, int index)
{
    if (!Recording())
        return;
    auto step = std::make_unique<CLayerListActionMacro>();
    step->action = action;
    step->index = index;
    Record(std::move(step));
}

void CLayerArea::RecordSelection(CSelectionMacro::Kind kind, SelectionMode mode, const std::vector<QPoint>& points)
{
    if (!Recording())
        return;
    auto step = std::make_unique<CSelectionMacro>();
    step->kind = kind;
    step->mode = mode;
    step->points = points;
    Record(std::move(step));
}

void CLayerArea::RecordSelectionOp(CSelectionOpMacro::Op op)
{
    if (!Recording())
        return;
    auto step = std::make_unique<CSelectionOpMacro>();
    step->op = op;
    Record(std::move(step));
}

void CLayerArea::RecordClip(CClipMacro::Op op)
{
    if (!Recording())
        return;
    auto step = std::make_unique<CClipMacro>();
    step->op = op;
    Record(std::move(step));
}
