/*
 * Builds a narrow strip of tool buttons and turns their clicks into requests. The buttons that
 * choose a tool don't switch it themselves: they first write any option it needs into the layer
 * area, such as the eraser's colour mode or the ellipse flag, and then emit toolRequested. The
 * swatch and the brush shape button work from m_colour and m_round: they repaint the swatch, hand
 * the value to the area's brush if there is one, and then emit a change signal. Selecting the
 * layer's shape, smoothing its edges and rotating act on the area without a tool request.
 */
#include "editor/window/tools/TfrmToolPrincipal.h"

#include "core/Help.h"
#include "core/Tags.h"
#include "editor/CLayerArea.h"
#include "editor/window/dialogs/TfrmEditorRotacionar.h"
#include "editor/window/tools/EraserBrush.h"
#include "editor/window/tools/SwatchColour.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Two 30-pixel buttons, 2 pixels between them and a margin of 2 on either side take 66 pixels,
// which fits in 70.
constexpr int kWindowWidth = 70;
constexpr int kButtonSize = 30;

} // namespace

TfrmToolPrincipal::TfrmToolPrincipal(CLayerArea& area, QWidget* parent) : TfrmToolMatriz(parent), m_area(area)
{
    setObjectName(QStringLiteral("frmToolPrincipal"));
    setWindowTitle(QStringLiteral("Ferramentas"));
    // The 70-pixel strip has no room for the name: it shows as a hint.
    pnCaption->setToolTip(QStringLiteral("Ferramentas principais"));

    auto* layout = new QVBoxLayout(pnBody);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    btnMacros = Named(new QToolButton(pnBody), "btnMacros");
    btnMacros->setText(QStringLiteral("Macros"));
    btnMacros->setToolTip(QStringLiteral("Executar / Gravar nova macro"));
    // The menu opens on the press itself, so this button needs no clicked handler; its two actions
    // are connected below.
    btnMacros->setPopupMode(QToolButton::InstantPopup);
    btnMacros->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mnuMacros = Named(new QMenu(btnMacros), "mnuMacros");
    QAction* record = mnuMacros->addAction(QStringLiteral("&Gravar"));
    record->setObjectName(QStringLiteral("mnuGravar"));
    QAction* execute = mnuMacros->addAction(QStringLiteral("&Executar"));
    execute->setObjectName(QStringLiteral("mnuExecutar"));
    btnMacros->setMenu(mnuMacros);
    layout->addWidget(btnMacros);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    layout->addLayout(grid);
    int cell = 0;
    // Fills the grid two to a row in the order of the calls: cell 3 goes to row 1, column 1.
    // Reordering the calls moves the buttons on screen.
    auto add = [&](const char* name, const QString& hint, const QString& glyph) {
        QToolButton* button = AddToolButton(name, hint, glyph);
        grid->addWidget(button, cell / 2, cell % 2);
        ++cell;
        return button;
    };
    btnMover = add("btnMover", QStringLiteral("Mover a camada selecionada"), QStringLiteral("✥"));
    btnTexto = add("btnTexto", QStringLiteral("Estrever texto"), QStringLiteral("A"));
    btnPintar = add("btnPintar", QStringLiteral("Pintar"), QStringLiteral("✎"));
    btnApagar = add("btnApagar", QStringLiteral("Apagar"), QStringLiteral("⌫"));
    btnSelecionarCor = add("btnSelecionarCor", QStringLiteral("Selecionar cor"), QStringLiteral("⊙"));
    btnApagarCor = add("btnApagarCor", QStringLiteral("Apagar a cor selecionada"), QStringLiteral("⌧"));
    btnBorrar = add("btnBorrar", QStringLiteral("Borrar"), QStringLiteral("≈"));
    btnOlhosVermelhos = add("btnOlhosVermelhos", QStringLiteral("Redutor de olhos vermelhos"), QStringLiteral("◎"));
    btnSelRetangular = add("btnSelRetangular", QStringLiteral("Seleção retangular"), QStringLiteral("▭"));
    btnSelEliptica = add("btnSelEliptica", QStringLiteral("Seleção elíptica"), QStringLiteral("◯"));
    btnSelAleatoria = add("btnSelAleatoria", QStringLiteral("Seleção aleatória"), QStringLiteral("⬠"));
    btnRedimensionar = add("btnRedimensionar", QStringLiteral("Redimensionar"), QStringLiteral("⤡"));
    btnRedefinirArea = add("btnRedefinirArea", QStringLiteral("Redefinir área da imagem"), QStringLiteral("⌗"));
    btnSelecionarCamada = add("btnSelecionarCamada", QStringLiteral("Selecionar a camada atual"), QStringLiteral("▣"));
    btnSuavizarBordas = add("btnSuavizarBordas", QStringLiteral("Suavizar bordas (anti-aliasing)"), QStringLiteral("◌"));
    btnRotacionar = add("btnRotacionar", QStringLiteral("Rotacionar"), QStringLiteral("↻"));
    btnAjuda = add("btnAjuda", QStringLiteral("Ajuda sobre a janela de Ferramentas Principal"), QStringLiteral("?"));

    shpCor = Named(new QToolButton(pnBody), "shpCor");
    shpCor->setFixedSize(kButtonSize, kButtonSize);
    shpCor->setAutoRaise(true);
    // Leaves a 24-pixel icon inside the 30-pixel button; PaintSwatch takes its drawing size from
    // here.
    shpCor->setIconSize(QSize(kButtonSize - 6, kButtonSize - 6));
    // Made without the add lambda, so it takes no cell and can be placed beside the swatch.
    btnFormatoPincel = AddToolButton("btnFormatoPincel", QStringLiteral("Formato do pincel"), QStringLiteral("◐"));
    // After 17 buttons cell is 17, so this is row 17 / 2 + 1 = 9, right below the help button,
    // which stands alone in row 8.
    grid->addWidget(shpCor, cell / 2 + 1, 0);
    grid->addWidget(btnFormatoPincel, cell / 2 + 1, 1);
    layout->addStretch(1);

    // These tools need no option set beforehand, so a plain request is enough; the others have
    // their own handlers below.
    ConnectTool(btnMover, EditorTool::MoveLayer);
    ConnectTool(btnPintar, EditorTool::TranspPainter);
    ConnectTool(btnSelecionarCor, EditorTool::ColourPicker);
    ConnectTool(btnBorrar, EditorTool::BlurBrush);
    ConnectTool(btnOlhosVermelhos, EditorTool::ColourRemover);
    ConnectTool(btnSelAleatoria, EditorTool::FreeSelection);
    ConnectTool(btnRedimensionar, EditorTool::ResizeLayer);
    ConnectTool(btnRedefinirArea, EditorTool::Crop);
    // Both eraser buttons ask for the same tool and differ only in colourMode. It is set before
    // the signal, so whoever handles the request finds the eraser already in the right mode.
    connect(btnApagar, &QToolButton::clicked, this, [this] {
        if (CTranspEraserBrush* eraser = EraserBrush(m_area))
            eraser->colourMode = false;
        emit toolRequested(EditorTool::TranspEraser);
    });
    connect(btnApagarCor, &QToolButton::clicked, this, [this] {
        if (CTranspEraserBrush* eraser = EraserBrush(m_area))
            eraser->colourMode = true;
        emit toolRequested(EditorTool::TranspEraser);
        // Only erasing by colour uses a tolerance, so the plain eraser button doesn't ask for it.
        emit colourToleranceRequested();
    });
    // The ellipse flag is copied into a capture of its own, because C++17 doesn't let a lambda
    // capture a structured binding directly.
    for (const auto& [button, ellipse] : {std::pair{btnSelRetangular, false}, std::pair{btnSelEliptica, true}})
        connect(button, &QToolButton::clicked, this, [this, ellipse = ellipse] {
            // The shape is set before the request, so the selection tool starts with the right
            // one.
            m_area.SetSelectionEllipse(ellipse);
            emit toolRequested(EditorTool::RectSelection);
        });
    connect(btnTexto, &QToolButton::clicked, this, &TfrmToolPrincipal::textRequested);
    connect(btnSelecionarCamada, &QToolButton::clicked, this, &TfrmToolPrincipal::SelectCurrentLayerShape);
    connect(btnSuavizarBordas, &QToolButton::clicked, this, &TfrmToolPrincipal::AntialiasCurrentLayer);
    connect(btnRotacionar, &QToolButton::clicked, this, &TfrmToolPrincipal::OpenRotationDialog);
    connect(btnAjuda, &QToolButton::clicked, this, [] { ShowHelpTopic(10); });
    connect(record, &QAction::triggered, this, &TfrmToolPrincipal::macroRecordRequested);
    connect(execute, &QAction::triggered, this, &TfrmToolPrincipal::macroExecuteRequested);
    connect(shpCor, &QToolButton::clicked, this, &TfrmToolPrincipal::ChooseSwatchColour);
    connect(btnFormatoPincel, &QToolButton::clicked, this, &TfrmToolPrincipal::ToggleBrushShape);

    // Draws the first swatch from the members' initial values, without emitting a change signal.
    PaintSwatch();
    setFixedWidth(kWindowWidth);
    resize(kWindowWidth, sizeHint().height());
}

// Creates the button as a child of pnBody but puts it in no layout; that is left to the caller.
QToolButton* TfrmToolPrincipal::AddToolButton(const char* name, const QString& hint, const QString& glyph)
{
    auto* button = Named(new QToolButton(pnBody), name);
    button->setText(glyph);
    button->setToolTip(hint);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setAutoRaise(true);
    return button;
}

// The tool is captured by value, since the lambda outlives this call.
void TfrmToolPrincipal::ConnectTool(QToolButton* button, EditorTool tool)
{
    connect(button, &QToolButton::clicked, this, [this, tool] { emit toolRequested(tool); });
}

// Only stores and repaints: the brush is not touched and no signal is sent, so the swatch can be
// made to follow a colour without echoing a change.
void TfrmToolPrincipal::SetSwatchColour(uint32_t colour)
{
    m_colour = colour;
    PaintSwatch();
}

// Like SetSwatchColour, this changes the display alone; ToggleBrushShape is what passes the shape
// on to the brush.
void TfrmToolPrincipal::SetRoundBrush(bool round)
{
    m_round = round;
    PaintSwatch();
}

// The swatch shows the paint colour in the brush's shape.
void TfrmToolPrincipal::PaintSwatch()
{
    const QSize size = shpCor->iconSize();
    QPixmap pixmap(size);
    // The corners outside a round swatch stay clear and let the button show through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, m_round);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(SwatchQColor(m_colour));
    // The half-pixel inset centres the 1-pixel outline on the border pixels: at 24 pixels the box
    // runs from 0.5 to 23.5, so no side is cut off.
    const QRectF box(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    if (m_round)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    shpCor->setIcon(QIcon(pixmap));
}

void TfrmToolPrincipal::ChooseSwatchColour()
{
    const std::optional<QColor> chosen = platform::dialogs().colour(this, SwatchQColor(m_colour));
    if (!chosen || !chosen->isValid())
        return;
    // Only red, green and blue are kept; an alpha value in the chosen colour is dropped.
    SetSwatchColour(SwatchColourOf(*chosen));
    if (m_area.brush) {
        m_area.brush->colour = m_colour;
        m_area.SyncBrushes();
    }
    // Sent even when the area has no brush, so listeners still learn the new colour.
    emit brushColourChanged(m_colour);
}

void TfrmToolPrincipal::ToggleBrushShape()
{
    SetRoundBrush(!m_round);
    if (m_area.brush) {
        m_area.brush->SetShape(m_round ? CAbstractBrush::Round : CAbstractBrush::Square);
        m_area.SyncBrushes();
        // The cursor is refreshed for a new shape; a new colour does without this step.
        m_area.SetCursorForTool();
    }
    emit brushShapeChanged(m_round);
}

void TfrmToolPrincipal::SelectCurrentLayerShape()
{
    // Sent before the selection is made, and also when there is no current layer to select.
    emit selectionBarRequested();
    if (m_area.currentLayer)
        m_area.SelectLayerShape(*m_area.currentLayer, SelectionMode::Replace);
}

void TfrmToolPrincipal::AntialiasCurrentLayer()
{
    m_area.AntialiasCurrentLayer(18);
    // The selection is dropped only afterwards, so it is still in place while the layer's edges
    // are smoothed.
    m_area.Deselect();
}

void TfrmToolPrincipal::OpenRotationDialog()
{
    // The dialog gets the strip's parent as its own, and the strip itself only when it has none.
    TfrmEditorRotacionar::Execute(m_area, parentWidget() ? parentWidget() : this);
}
