// The editor window's three option bars (painting, text, selection) and the
// tool changes that choose between them.
#include "core/Tags.h"
#include "editor/window/tools/SwatchColour.h"
#include "editor/window/TfrmFormPrinc.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Builds the painting, text and selection bars, connects their controls to the drawing area and
// chooses the visible bars when the tool changes. The three Build methods must run before
// ConnectBars, which uses their widgets and reads the painting values at once. Painting values go
// into area->brush and on through SyncBrushes; text values are gathered by TextBarFont and reach
// the current text layer through RerenderTextLayer. Apply, invert, stroke and fill run through
// SelectionBarCommand, which settles unfinished work first and can return to the move tool
// afterwards.
QHBoxLayout* BarLayout(QWidget* bar)
{
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

// The bar becomes the label's parent and deletes it; the caller still has to add the label to the
// layout.
QLabel* BarLabel(QWidget* bar, const char* name, int tag, const QString& text)
{
    return Named(new QLabel(text, bar), name, tag);
}

// The painting bar is shown for the brush tools and the rotation.
bool PaintingBarTool(EditorTool tool)
{
    // The enum's numeric values are compared, so inserting or reordering an EditorTool changes
    // which tools get the bar. Values 4 and 6 give true, while 5, between the two ranges, gives
    // false.
    const int t = static_cast<int>(tool);
    return (t >= 2 && t <= 4) || (t >= 6 && t <= 10);
}

// Crop belongs here because its area is applied by this bar's "Aplicar seleção" button.
bool SelectionBarTool(EditorTool tool)
{
    return tool == EditorTool::RectSelection || tool == EditorTool::FreeSelection || tool == EditorTool::Crop;
}

void PaintSwatch(QToolButton* swatch, uint32_t colour)
{
    // QColor::name() gives the "#rrggbb" form that a style sheet accepts.
    swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #555; }")
                              .arg(SwatchQColor(colour).name()));
}

} // namespace

void TfrmFormPrinc::BuildPaintingBar()
{
    pnPintar = Named(new QWidget(this), "pnPintar");
    QHBoxLayout* layout = BarLayout(pnPintar);
    layout->addWidget(BarLabel(pnPintar, "lbIntensidade", 40, QStringLiteral("Intensidade da tinta")));
    trIntensidade = Named(new QSlider(Qt::Horizontal, pnPintar), "trIntensidade");
    // Percent: BrushesFollowPaintingBar divides by 100, so 35 becomes an opacity of 0.35.
    trIntensidade->setRange(0, 100);
    trIntensidade->setValue(100);
    trIntensidade->setFixedWidth(140);
    layout->addWidget(trIntensidade);
    layout->addSpacing(12);
    layout->addWidget(BarLabel(pnPintar, "lbTamanhoPincel", 41, QStringLiteral("Tamanho do pincel")));
    edtTamanhoPincel = Named(new QSpinBox(pnPintar), "edtTamanhoPincel");
    // The spin box clamps to this range, so the brush gets a width and height of at least 1.
    // Without the call Qt's own maximum of 99 would hold.
    edtTamanhoPincel->setRange(1, 500);
    edtTamanhoPincel->setValue(8);
    layout->addWidget(edtTamanhoPincel);
    layout->addStretch(1);
}

void TfrmFormPrinc::BuildTextBar()
{
    pnEscrever = Named(new QWidget(this), "pnEscrever");
    QHBoxLayout* layout = BarLayout(pnEscrever);
    // The font list keeps no Tag: its items are the installed fonts, not texts.
    cbFonte = Named(new QFontComboBox(pnEscrever), "cbFonte");
    layout->addWidget(cbFonte);
    btnCorTexto = Named(new QToolButton(pnEscrever), "btnCorTexto");
    btnCorTexto->setFixedSize(22, 22);
    layout->addWidget(btnCorTexto);
    cbEstilo = Named(new QComboBox(pnEscrever), "cbEstilo", 42);
    // The order is a contract with TextBarFont, which reads the index: 1 is bold, 2 italic, 3
    // both. Sorting or inserting items would change the style given to the layers.
    cbEstilo->addItems({QStringLiteral("normal"), QStringLiteral("negrito"), QStringLiteral("itálico"),
                        QStringLiteral("negrito e itálico")});
    cbEstilo->setCurrentIndex(0);
    layout->addWidget(cbEstilo);
    edtTamanhoFonte = Named(new QSpinBox(pnEscrever), "edtTamanhoFonte");
    edtTamanhoFonte->setRange(1, 360);
    edtTamanhoFonte->setValue(15);
    layout->addWidget(edtTamanhoFonte);
    btnEditarTexto = Named(new QPushButton(QStringLiteral("Editar texto"), pnEscrever), "btnEditarTexto", 43);
    layout->addWidget(btnEditarTexto);
    btnOcultarTexto = Named(new QToolButton(pnEscrever), "btnOcultarTexto", 44);
    btnOcultarTexto->setText(QStringLiteral("x"));
    btnOcultarTexto->setToolTip(QStringLiteral("Ocultar"));
    layout->addWidget(btnOcultarTexto);
    layout->addStretch(1);
    // ShowBarsForTool leaves this bar alone: InsertTextCommand shows it and the "x" button hides
    // it.
    pnEscrever->hide();
    // Must come after btnCorTexto is created, because SetTextColour paints that button.
    SetTextColour(0);
}

void TfrmFormPrinc::BuildSelectionBar()
{
    pnSelecionar = Named(new QWidget(this), "pnSelecionar");
    QHBoxLayout* layout = BarLayout(pnSelecionar);
    btnAplicarSelecao = Named(new QPushButton(QStringLiteral("Aplicar seleção"), pnSelecionar), "btnAplicarSelecao", 45);
    btnCancelarSelecao = Named(new QPushButton(QStringLiteral("Cancelar"), pnSelecionar), "btnCancelarSelecao", 46);
    btnInverterSelecao = Named(new QPushButton(QStringLiteral("Inverter seleção"), pnSelecionar), "btnInverterSelecao", 47);
    btnContornar = Named(new QPushButton(QStringLiteral("Contornar"), pnSelecionar), "btnContornar", 48);
    btnContornar->setToolTip(QStringLiteral("Cria uma linha ao redor da seleção"));
    edtContorno = Named(new QSpinBox(pnSelecionar), "edtContorno");
    edtContorno->setRange(1, 100);
    edtContorno->setValue(1);
    btnPreencher = Named(new QToolButton(pnSelecionar), "btnPreencher", 49);
    btnPreencher->setText(QStringLiteral("Preencher"));
    btnPreencher->setToolTip(QStringLiteral("Pinta a área selecionada"));
    // The list's type is spelled out because the buttons and the spin box have different pointer
    // types, from which no common element type could be deduced. The list order is the order on
    // the bar, left to right.
    for (QWidget* w : std::initializer_list<QWidget*>{btnAplicarSelecao, btnCancelarSelecao, btnInverterSelecao,
                                                      btnContornar, edtContorno, btnPreencher})
        layout->addWidget(w);
    layout->addStretch(1);
    // Hidden until ShowBarsForTool meets a selection tool or the main tools window asks for the
    // bar.
    pnSelecionar->hide();
}

// To be called once: a second call would connect everything again, and each click would run its
// command twice.
void TfrmFormPrinc::ConnectBars()
{
    // Painting bar: every brush takes the opacity and the size, from the start on.
    connect(trIntensidade, &QSlider::valueChanged, this, &TfrmFormPrinc::BrushesFollowPaintingBar);
    connect(edtTamanhoPincel, &QSpinBox::valueChanged, this, [this] {
        BrushesFollowPaintingBar();
        RebuildLayerList();
    });
    // The starting values were set before the signals were connected, so this direct call is what
    // brings them to the brush.
    BrushesFollowPaintingBar();

    // Text bar: a current text layer follows every change.
    connect(cbFonte, &QFontComboBox::currentFontChanged, this, [this] { RerenderTextLayer(); });
    connect(cbEstilo, &QComboBox::currentIndexChanged, this, [this] { RerenderTextLayer(); });
    connect(edtTamanhoFonte, &QSpinBox::valueChanged, this, [this] { RerenderTextLayer(); });
    connect(btnCorTexto, &QToolButton::clicked, this, [this] {
        // A cancelled dialog gives an empty optional; the colour, the swatch and the layer then
        // stay as they are.
        if (const std::optional<QColor> chosen = platform::dialogs().colour(this, SwatchQColor(textColour))) {
            SetTextColour(SwatchColourOf(*chosen));
            RerenderTextLayer();
        }
    });
    connect(btnEditarTexto, &QPushButton::clicked, this, [this] { EditTextCommand(); });
    // Hides the bar and nothing else; the text layer stays in the picture.
    connect(btnOcultarTexto, &QToolButton::clicked, pnEscrever, &QWidget::hide);

    // Selection bar.
    connect(btnAplicarSelecao, &QPushButton::clicked, this, [this] {
        // For the rectangle and free selection the command itself does nothing: a pending free
        // selection has already been applied by SettlePaintingState. The tool is tested inside the
        // command, before SelectionBarCommand switches to the move tool.
        SelectionBarCommand([this] {
            if (area->tool == EditorTool::Crop)
                area->ApplyCrop();
        }, true);
    });
    connect(btnCancelarSelecao, &QPushButton::clicked, this, [this] {
        // Does not go through SelectionBarCommand, whose first step would turn the points drawn so
        // far into a selection that is being cancelled here.
        area->Deselect();
        ChooseTool(EditorTool::MoveLayer);
        area->Redraw();
    });
    connect(btnInverterSelecao, &QPushButton::clicked, this, [this] {
        // With false the tool is kept, so the user can go on working with the inverted selection.
        SelectionBarCommand([this] { area->InvertSelection(); }, false);
    });
    connect(btnContornar, &QPushButton::clicked, this, [this] {
        SelectionBarCommand([this] {
            area->StrokeSelection(area->brush->colour, edtContorno->value(), edtContorno->value());
        }, true);
    });
    connect(btnPreencher, &QToolButton::clicked, this, [this] {
        SelectionBarCommand([this] { area->FillSelection(area->brush->colour); }, true);
    });
}

void TfrmFormPrinc::BrushesFollowPaintingBar()
{
    area->brush->opacity = trIntensidade->value() / 100.0;
    area->brush->SetWidth(edtTamanhoPincel->value());
    area->brush->SetHeight(edtTamanhoPincel->value());
    // The brush must hold the new values before these two calls: they take no arguments and work
    // from the area's state.
    area->SyncBrushes();
    area->SetCursorForTool();
}

void TfrmFormPrinc::SelectionBarCommand(const std::function<void()>& command, bool thenMoveTool)
{
    // Comes first so that the command sees a freehand selection that was drawn but not yet
    // applied.
    SettlePaintingState();
    command();
    if (thenMoveTool)
        ChooseTool(EditorTool::MoveLayer);
    UpdateModifiedMark();
}

void TfrmFormPrinc::ApplyPendingFreeSelection()
{
    // Fewer than three points make no polygon: applying them would replace
    // the selection by nothing.
    if (area->tool == EditorTool::FreeSelection && area->freeMounter.Count() >= 3)
        area->ApplyFreeSelection(SelectionMode::Replace);
}

void TfrmFormPrinc::SettlePaintingState()
{
    // This tests area->tool, so it has to run before a tool change; once ChooseTool has set
    // another tool, the drawn points would no longer be applied.
    ApplyPendingFreeSelection();
    CloseToleranceWindow();
}

// Does not apply a pending free selection itself; callers that want it kept call
// SettlePaintingState beforehand.
void TfrmFormPrinc::ChooseTool(EditorTool tool)
{
    TakeOverModified();
    area->HideCursor();
    area->SetTool(tool);
    area->Redraw();
    ShowBarsForTool(tool);
}

// Also called without a tool change, to bring the bars back in line after a command that may have
// altered area->tool. A tool in neither group hides both bars.
void TfrmFormPrinc::ShowBarsForTool(EditorTool tool)
{
    pnPintar->setVisible(PaintingBarTool(tool));
    pnSelecionar->setVisible(SelectionBarTool(tool));
}

// Keeps the stored colour and the swatch in step. The current layer is not redrawn here; the
// colour button calls RerenderTextLayer itself.
void TfrmFormPrinc::SetTextColour(uint32_t colour)
{
    textColour = colour;
    PaintSwatch(btnCorTexto, colour);
}

LayerFont TfrmFormPrinc::TextBarFont()
{
    LayerFont font;
    font.faceName = cbFonte->currentFont().family();
    const int style = cbEstilo->currentIndex();
    // Index 3 sets both flags; 0, or -1 when nothing is chosen, sets neither.
    font.bold = style == 1 || style == 3;
    font.italic = style == 2 || style == 3;
    font.size = edtTamanhoFonte->value();
    font.colour = textColour;
    return font;
}

void TfrmFormPrinc::RerenderTextLayer()
{
    // The cast gives null both for no current layer and for a layer of another kind. The bar's new
    // values then simply wait for the next text layer.
    auto* text = dynamic_cast<CTextLayer*>(area->currentLayer);
    if (!text)
        return;
    area->SetTextLayer(text->text, TextBarFont());
    UpdateModifiedMark();
}
