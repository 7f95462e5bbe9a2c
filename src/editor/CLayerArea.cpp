// The layer area's document: the layer stack, the canvas and its composition.
#include "editor/CLayerArea.h"

#include "editor/CBlurBrush.h"
#include "editor/CBrush.h"
#include "editor/CColorRemovingBrush.h"
#include "editor/CFloodFillBrush.h"
#include "editor/CTranspEraserBrush.h"
#include "editor/CTranspPainterBrush.h"
#include "editor/PixelFill.h"
#include "editor/RectUnion.h"

#include <algorithm>
#include <cmath>

namespace {

// Brush must have a static kRegisteredName, which becomes its key in the list, and starts at
// 30×30.
template <class Brush>
std::pair<QString, std::unique_ptr<CAbstractBrush>> MakeBrush()
{
    auto b = std::make_unique<Brush>();
    b->SetWidth(30);
    b->SetHeight(30);
    return {QString::fromLatin1(Brush::kRegisteredName), std::move(b)};
}

} // namespace

CLayerArea::CLayerArea(int canvasWidth, int canvasHeight)
{
    brushes.push_back(MakeBrush<CBrush>());
    brushes.push_back(MakeBrush<CBlurBrush>());
    brushes.push_back(MakeBrush<CColorRemovingBrush>());
    brushes.push_back(MakeBrush<CTranspEraserBrush>());
    brushes.push_back(MakeBrush<CTranspPainterBrush>());
    brushes.push_back(MakeBrush<CFloodFillBrush>());
    // This points into an object that brushes owns. The list holds the brushes by unique_ptr, so
    // the pointer stays good even if the vector reallocates.
    brush = brushes[0].second.get();
    SetCanvasSize(canvasWidth, canvasHeight);
    RegisterOperation(QStringLiteral("ANTIALIAS"),
                      [this](const QString& strength, const QString&, const QString&) {
                          // Only the first of the three texts is used; one that is no number gives
                          // strength 0.
                          AntialiasCurrentLayer(strength.toInt());
                      },
                      this);
    SetCursorForTool();
}

CLayerArea::~CLayerArea() = default;

// --- Layer list ---

int CLayerArea::IndexOf(const CLayer* layer) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].get() == layer)
            return static_cast<int>(i);
    // A null currentLayer matches no entry, so CurrentIndex gives -1, which callers test before
    // using it as an index.
    return -1;
}

QString CLayerArea::DefaultLayerName() const
{
    // The number is the present stack size, not a running counter: the first layer gets 0, and a
    // number can come up again after a removal. Layers are told apart by id, not by name.
    const QString count = QString::number(layers.size());
    return (language == QLatin1String("pt_br") ? QStringLiteral("Camada ") : QStringLiteral("Layer ")) + count;
}

void CLayerArea::AddLayer(std::unique_ptr<CLayer> layer)
{
    modified = true;
    if (layer->name.isEmpty())
        layer->name = DefaultLayerName();
    // Only the first layer becomes current by being added. Otherwise the current layer stays the
    // same object while its index grows by one, since new layers go in at index 0.
    if (layers.empty())
        currentLayer = layer.get();
    layers.insert(layers.begin(), std::move(layer));
}

void CLayerArea::AddEmptyLayer(const QString& name)
{
    auto layer = std::make_unique<CLayer>();
    layer->name = name;
    AddLayer(std::move(layer));
    RecordLayerAction(CLayerListActionMacro::New, -1);
    Redraw();
}

bool CLayerArea::SelectLayer(int index)
{
    if (index < 0 || index >= static_cast<int>(layers.size()))
        return false;
    currentLayer = layers[static_cast<std::size_t>(index)].get();
    // Later resizes start from this snapshot. Selecting an unchanged layer again keeps the one it
    // has.
    currentLayer->TakeSnapshot();
    RecordLayerAction(CLayerListActionMacro::Select, index);
    return true;
}

bool CLayerArea::SelectLayerById(int32_t id)
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i]->id == id)
            return SelectLayer(static_cast<int>(i));
    return false;
}

// Call this after the erase, with the index the layer had. Removing index 2 of four layers selects
// index 1; removing index 0 selects the new index 0. Until then currentLayer may point to a
// destroyed layer.
void CLayerArea::ChooseNextCurrentAfterRemoving(int removedIndex)
{
    const int count = static_cast<int>(layers.size());
    if (count == 0)
        currentLayer = nullptr;
    else if (removedIndex == 0)
        currentLayer = layers[0].get(); // the one that was below
    else
        currentLayer = layers[static_cast<std::size_t>(removedIndex - 1)].get(); // the one above
}

void CLayerArea::RemoveLayerAt(int index)
{
    // The box must be read before the erase destroys the layer; it is the area to recompose
    // without it. The index is not checked here.
    const PixelRect box = layers[static_cast<std::size_t>(index)]->BoundsOnCanvas();
    layers.erase(layers.begin() + index);
    ChooseNextCurrentAfterRemoving(index);
    RedrawAreas(box, {});
}

void CLayerArea::DeleteCurrentLayer()
{
    const int index = CurrentIndex();
    if (index < 0)
        return;
    // The undo step needs the layer's contents, so it is pushed while the layer still exists.
    PushUndo(true);
    RemoveLayerAt(index);
    RecordLayerAction(CLayerListActionMacro::Remove, -1);
}

void CLayerArea::DuplicateCurrentLayer()
{
    if (!currentLayer)
        return;
    auto copy = currentLayer->Clone();
    // Clone keeps the id, and SelectLayerById stops at the first match, so the copy needs its own.
    // The temporary layer exists only to draw the next number.
    copy->id = CLayer().id;
    copy->name = QStringLiteral("Cópia ") + currentLayer->name;
    AddLayer(std::move(copy));
    RecordLayerAction(CLayerListActionMacro::Duplicate, -1);
    Redraw();
}

bool CLayerArea::MergeDown()
{
    const int index = CurrentIndex();
    if (index < 0 || index + 1 >= static_cast<int>(layers.size()))
        return false;
    // The reference names the layer object, not its slot, so it stays good when the erase below
    // shifts the stack.
    CLayer& lower = *layers[static_cast<std::size_t>(index + 1)];
    // Merging can grow the lower layer, so the old bounds of both are taken first; its new bounds
    // are added at the redraw.
    const PixelRect box = UnitedRects(currentLayer->BoundsOnCanvas(), lower.BoundsOnCanvas());
    currentLayer->MergeInto(lower);
    layers.erase(layers.begin() + index);
    ChooseNextCurrentAfterRemoving(index);
    currentLayer->Shrink();
    RedrawAreas(box, lower.BoundsOnCanvas());
    modified = true;
    RecordLayerAction(CLayerListActionMacro::Merge, index);
    return true;
}

bool CLayerArea::MoveLayerUp()
{
    const int index = CurrentIndex();
    if (index <= 0)
        return false;
    // Index 0 is the top, so moving up lowers the index. The macro step records the index from
    // before the move.
    MoveCurrentLayerTo(index - 1);
    RecordLayerAction(CLayerListActionMacro::Up, index);
    return true;
}

bool CLayerArea::MoveLayerDown()
{
    const int index = CurrentIndex();
    if (index < 0 || index + 1 >= static_cast<int>(layers.size()))
        return false;
    MoveCurrentLayerTo(index + 1);
    RecordLayerAction(CLayerListActionMacro::Down, index);
    return true;
}

void CLayerArea::MoveCurrentLayerTo(int index)
{
    const int from = CurrentIndex();
    if (from < 0 || index < 0 || index >= static_cast<int>(layers.size()) || index == from)
        return;
    auto layer = std::move(layers[static_cast<std::size_t>(from)]);
    layers.erase(layers.begin() + from);
    // The index is the layer's final position, counted after its removal: moving A from 0 to 2 in
    // A B C D leaves B C D, then gives B C A D. The other layers keep their relative order, so
    // redrawing this layer's box is enough.
    layers.insert(layers.begin() + index, std::move(layer));
    modified = true;
    RedrawAreas(currentLayer->BoundsOnCanvas(), {});
}

void CLayerArea::SetLayerVisible(bool visible, bool redraw)
{
    // Setting the value it already has neither marks the document modified nor adds a macro step.
    if (!currentLayer || currentLayer->visible == visible)
        return;
    currentLayer->visible = visible;
    modified = true;
    RecordLayerProperties(false);
    if (redraw)
        RedrawAreas(currentLayer->BoundsOnCanvas(), {});
}

void CLayerArea::SetLayerTransparency(bool redraw, double transparency)
{
    if (!currentLayer || currentLayer->transparency == transparency)
        return;
    currentLayer->transparency = transparency;
    modified = true;
    RecordLayerProperties(false);
    if (redraw)
        RedrawAreas(currentLayer->BoundsOnCanvas(), {});
}

void CLayerArea::Clear()
{
    layers.clear();
    currentLayer = nullptr;
    canvas.display.fill(255, 255, 255);
    dirty = Region(PixelRect{0, 0, canvas.width, canvas.height});
    undo.Reset();
    // A new document is not a step of a macro.
    m_macro.PauseRecording();
    // The stack is empty here, so this layer becomes current. AddLayer also sets modified, so a
    // caller that wants an unmodified document must reset the flag afterwards.
    AddEmptyLayer(DefaultLayerName());
    m_macro.PauseRecording();
}

// --- Canvas and composition ---

void CLayerArea::SetCanvasSize(int width, int height)
{
    SetTool(EditorTool::MoveLayer);
    // Negative sizes become 0. The layers keep their size and position, even where they now reach
    // past the canvas.
    canvas.width = std::max(0, width);
    canvas.height = std::max(0, height);
    canvas.display = Bitmap24(canvas.width, canvas.height);
    canvas.display.fill(255, 255, 255);
    Redraw();
}

void CLayerArea::Compose(const Region& clip, Bitmap24* target)
{
    Bitmap24& picture = target ? *target : canvas.display;
    const Region area = clip & Region(PixelRect{0, 0, picture.width(), picture.height()});
    // Blending mixes with what is already in the picture, so the area must start white or the
    // previous composition would show through.
    FillRegionColour(picture, area, kWhite);
    // Index 0 is the top layer, so the walk runs backwards to blend it last.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if ((*it)->visible && !(*it)->IsEmpty())
            (*it)->BlendOnto(picture, &area);
    // A given target receives the layers alone: no handles or cursor, and dirty stays as it was.
    if (!target) {
        DrawDecorations(area);
        dirty.unite(area);
        Refresh();
    }
}

void CLayerArea::Refresh()
{
    // While refreshing is held, dirty keeps growing, so the next Refresh after the hold covers
    // everything changed meanwhile.
    if (!holdRefresh && onRefresh && !dirty.isEmpty())
        onRefresh();
}

void CLayerArea::Redraw()
{
    Compose(Region(PixelRect{0, 0, canvas.width, canvas.height}));
}

void CLayerArea::RedrawAreas(const PixelRect& before, const PixelRect& after)
{
    // The two boxes are joined as a region, not as one bounding box, so the gap between distant
    // boxes is not recomposed. Callers with one area pass an empty second rectangle.
    Region area(before);
    area.unite(Region(after));
    Compose(area);
}

void CLayerArea::RenderTo(Bitmap24& bitmap)
{
    bitmap = Bitmap24(canvas.width, canvas.height);
    Compose(Region(PixelRect{0, 0, canvas.width, canvas.height}), &bitmap);
}

void CLayerArea::SetBrushColour(uint32_t colour)
{
    for (auto& entry : brushes)
        entry.second->colour = colour;
}

void CLayerArea::SyncBrushes()
{
    for (auto& entry : brushes) {
        CAbstractBrush& b = *entry.second;
        if (&b == brush)
            continue;
        b.SetShape(brush->shapeKind());
        b.SetWidth(brush->width());
        b.SetHeight(brush->height());
        b.colour = brush->colour;
        b.opacity = brush->opacity;
    }
}

bool CLayerArea::SetMagnifierZoom(double zoom)
{
    // Both limits are excluded. Written as a negated range, the test also refuses NaN, for which
    // every comparison is false.
    if (!(zoom > 0.05 && zoom < 6))
        return false;
    magnifierZoom = zoom;
    UpdateMagnifier();
    return true;
}

// The magnifier takes (width·zoom)×(height·zoom) view pixels centred on the
// cursor's middle and stretches them (nearest pixel) to its own size; view
// pixels outside the canvas come out white.
void CLayerArea::UpdateMagnifier()
{
    if (!magnifierOn || magnifierWidth <= 0 || magnifierHeight <= 0)
        return;
    const QPoint centre = cursor.Centre();
    // A zoom below 1 magnifies: width 100 at zoom 0.5 takes 50 view pixels. With the centre at 200
    // they start at 175, and output column 99 reads 175 + 99·50/100 = 224. At least one pixel is
    // taken, however small the product.
    const int takenW = std::max(1, static_cast<int>(std::lround(magnifierWidth * magnifierZoom)));
    const int takenH = std::max(1, static_cast<int>(std::lround(magnifierHeight * magnifierZoom)));
    const int fromX = centre.x() - takenW / 2;
    const int fromY = centre.y() - takenH / 2;
    Bitmap24 picture(magnifierWidth, magnifierHeight);
    const Bitmap24& view = canvas.display;
    for (int y = 0; y < magnifierHeight; ++y) {
        const int sy = fromY + static_cast<int>(static_cast<long long>(y) * takenH / magnifierHeight);
        uint8_t* out = picture.row(y);
        for (int x = 0; x < magnifierWidth; ++x) {
            const int sx = fromX + static_cast<int>(static_cast<long long>(x) * takenW / magnifierWidth);
            const bool inside = sx >= 0 && sy >= 0 && sx < view.width() && sy < view.height();
            // The inside test must come before the row access, since the area taken can reach past
            // any edge of the canvas.
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = inside ? view.row(sy)[sx * 3 + c] : 255;
        }
    }
    if (onCursorInfo)
        onCursorInfo(centre, colourUnderCursor, picture);
}

void CLayerArea::RegisterOperation(const QString& name, Operation callback, void* owner)
{
    // Names are not checked for duplicates; FindOperation returns the earliest entry, so a later
    // one under the same name is not reached.
    operations.push_back({name, std::move(callback), owner});
}

const CLayerArea::Operation* CLayerArea::FindOperation(const QString& name) const
{
    for (const CGenericOpClass& entry : operations)
        if (entry.name == name)
            return &entry.callback;
    return nullptr;
}
