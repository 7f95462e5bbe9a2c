// The adjustments panel: construction and layout of the five tabs.
#include "viewer/TfrEfeitos.h"

#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "imaging/CLNegImage.h"
#include "viewer/AdjustSlider.h"
#include "viewer/PanelGlyphs.h"
#include "viewer/SwitchButton.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// Builds the panel's widgets and keeps its height in step with the open tab. The constructor
// creates the tab widget, then runs one Build method per page; these fill the public member
// pointers through the small helpers above them and give the controls object names, by which the
// macro commands find theirs. ConnectCommands comes after that, since it dereferences those
// pointers. Page order matters: TabHeight, SizeToTab and WantedHeight take the index that results
// from it. The destructor takes the panel back out of the adjustment service that SetNegImage
// registered it with.
QToolButton* panelButton(QWidget* parent, const char* name, int tag, const QString& caption, const QString& hint,
                         GlyphKind glyph)
{
    auto* button = Named(new QToolButton(parent), name, tag);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(Glyph(glyph));
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

// A small square "-" or "+" button beside a slider. Auto-repeat is off, so holding the button down
// gives a single step: each click reaches the image service through ConnectCommands.
QToolButton* stepButton(QWidget* parent, const char* name, const QString& sign)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setText(sign);
    button->setFixedSize(22, 22);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setAutoRepeat(false);
    return button;
}

QFrame* verticalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A choice shown by its icon alone, without text. The 24 px icon area is large enough for the
// widest dot in use, 22 px, so no size is scaled down.
QRadioButton* sizeChoice(QWidget* parent, const char* name, int diameter)
{
    auto* radio = Named(new QRadioButton(parent), name);
    radio->setIcon(QIcon(BrushSizeGlyph(diameter)));
    radio->setIconSize(QSize(24, 24));
    return radio;
}

// Appends a page to the tab widget and returns it still empty, for the caller to put a layout on.
// Pages get their index in the order of these calls, so a new page must go last, or the indexes in
// TabHeight must change with it.
QWidget* page(QTabWidget* tabs, const char* name, int tag, const QString& caption)
{
    auto* widget = Named(new QWidget(tabs), name, tag);
    tabs->addTab(widget, caption);
    return widget;
}

// The row of a repair tab begins with the "Ativar" switch, its caption and a
// divider.
void addRepairSwitch(QWidget* tab, QHBoxLayout* row, SwitchButton*& button, const char* buttonName,
                     QLabel*& caption, const char* captionName)
{
    // Button and caption are references to the panel's own members, so each repair tab gets its
    // own pair from the same code.
    button = Named(new SwitchButton(tab), buttonName);
    // This text stands only until the first ShowRedEyeMode or ShowSpotMode, which replace it with
    // the text for the mode's state. The wrapping and the minimum width below leave room for those
    // other texts.
    caption = Named(new QLabel(QStringLiteral("Ativar"), tab), captionName, 120);
    caption->setWordWrap(true);
    caption->setMinimumWidth(170);
    row->addWidget(button);
    row->addWidget(caption);
    row->addWidget(verticalLine(tab));
}

// The framed choice of the brush diameter (6, 8, 14 or 22 px; 14 chosen).
void fillCursorSizes(QFrame* frame, QLabel*& caption, const char* captionName, int captionTag,
                     const std::array<const char*, 4>& names, const std::array<QRadioButton**, 4>& choices)
{
    // The radio buttons made here all have this frame as parent, and Qt makes radio buttons with
    // the same parent exclude each other. The two repair tabs pass separate frames, so a choice in
    // one leaves the other's alone.
    frame->setFrameShape(QFrame::StyledPanel);
    auto* sizes = new QVBoxLayout(frame);
    sizes->setContentsMargins(6, 2, 6, 2);
    sizes->setSpacing(0);
    caption = Named(new QLabel(QStringLiteral("Selecione o tamanho do Cursor"), frame), captionName, captionTag);
    auto* row = new QHBoxLayout;
    // These diameters are for the icons only. The brush itself is sized by BrushDiameter from the
    // position of the choice: the third button shows a 14 px dot, counts as size 3 and gives a
    // brush of 15.
    const int diameters[4] = {6, 8, 14, 22};
    for (int i = 0; i < 4; ++i) {
        *choices[i] = sizeChoice(frame, names[i], diameters[i]);
        row->addWidget(*choices[i]);
    }
    (*choices[2])->setChecked(true);
    sizes->addWidget(caption);
    // The row was made without a parent; adding it here hands its ownership to the frame's layout.
    sizes->addLayout(row);
}

} // namespace

// Adding the first page already makes the tab widget emit currentChanged, but ConnectCommands has
// not run by then, so nothing reacts to a half-built panel. For that reason the sizing for tab 0
// is done explicitly at the end, along with a minimum height of 79.
TfrEfeitos::TfrEfeitos(QWidget* parent) : Frame(parent)
{
    setObjectName(QStringLiteral("TfrEfeitos"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcAjustes = Named(new QTabWidget(this), "pgcAjustes", 100);
    pgcAjustes->setDocumentMode(true);
    layout->addWidget(pgcAjustes);

    BuildPrincipal();
    BuildComuns();
    BuildScript();
    BuildRedEyes();
    BuildTiraManchas();
    ConnectCommands();
    SizeToTab(0);
    setMinimumHeight(TabHeight(0));
}

// Clears the slot SetNegImage filled, editor's or viewer's, so that the service does not keep a
// pointer to a destroyed panel. The service must therefore outlive the panel or be detached from
// it first. A panel that only used the facade's service through NegImage has m_negImage null and
// nothing to clear.
TfrEfeitos::~TfrEfeitos()
{
    if (m_negImage) {
        if (m_editorCopy)
            m_negImage->SetEditorSliders(nullptr);
        else
            m_negImage->SetViewerSliders(nullptr);
    }
}

// The index follows the order of the Build calls: 0 "Principal", 1 "Ajustes comuns", 2 "Scripts",
// 3 and 4 the repair tabs. Any other index, such as the -1 of a tab widget without a current page,
// gets the lowest height, 79.
int TfrEfeitos::TabHeight(int index)
{
    switch (index) {
    case 1:
    case 2:
        return 149;
    case 3:
    case 4:
        return 95;
    default:
        return 79;
    }
}

void TfrEfeitos::SizeToTab(int index)
{
    // The other tabs' contents are left out of the panel's size hints, so
    // that a short tab does not take the height of the tallest one.
    for (int i = 0; i < pgcAjustes->count(); ++i) {
        // With index 3, page 3 gets Preferred and pages 0, 1, 2 and 4 get Ignored, so only the
        // red-eye controls count in the height.
        const QSizePolicy::Policy vertical = i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pgcAjustes->widget(i)->setSizePolicy(QSizePolicy::Preferred, vertical);
    }
    // Layouts cache their size hints; without this the panel could go on reporting the height of
    // the tab just left.
    layout()->invalidate();
}

// The larger of the usual height and what the controls need: on tab 1 a need of 170 gives 170, a
// need of 120 gives 149. The need can be measured only for the current tab, as the size hint
// covers no other; for another index the result is plain TabHeight. SizeToTab must have run for
// the tab before this is asked.
int TfrEfeitos::WantedHeight(int index) const
{
    // The height the tab's controls need when that exceeds the usual one
    // (larger fonts, another style).
    const int needed = index == pgcAjustes->currentIndex() ? pgcAjustes->minimumSizeHint().height() : 0;
    return std::max(TabHeight(index), needed);
}

// The buttons are created first and placed afterwards; the addWidget calls at the end, not the
// order of creation, decide what the user sees from left to right.
void TfrEfeitos::BuildPrincipal()
{
    tbsPrincipal = page(pgcAjustes, "tbsPrincipal", 70, QStringLiteral("Principal"));
    auto* row = new QHBoxLayout(tbsPrincipal);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(2);
    btnRotateLeft = panelButton(tbsPrincipal, "btnRotateLeft", 71, QStringLiteral("Girar para esquerda"),
                                QStringLiteral("Girar imagem para a esquerda"), GlyphKind::RotateLeft);
    btnRotateRight = panelButton(tbsPrincipal, "btnRotateRight", 75, QStringLiteral("Girar para direita"),
                                 QStringLiteral("Girar para a direita"), GlyphKind::RotateRight);
    btnPaste = panelButton(tbsPrincipal, "btnPaste", 72, QStringLiteral("Colar"),
                           QStringLiteral("Colar imagem da Área de Transferência (Clipboard)"), GlyphKind::Paste);
    btnModoCorte = panelButton(tbsPrincipal, "btnModoCorte", 76, QStringLiteral("Delimitar"),
                               QStringLiteral("Recortar uma parte da figura"), GlyphKind::Crop);
    // Checkable, so a click flips the button's own state before the crop hook is called.
    btnModoCorte->setCheckable(true);
    btnSendEmail = panelButton(tbsPrincipal, "btnSendEmail", 73, QStringLiteral("Enviar por e-mail"),
                               QStringLiteral("Enviar por e-mail as imagens selecionadas"), GlyphKind::Email);
    btnPadrao = panelButton(tbsPrincipal, "btnPadrao", 77, QStringLiteral("Restaurar original"),
                            QStringLiteral("Cancela as alterações e abre a imagem original"), GlyphKind::Restore);
    btnTamanho = panelButton(tbsPrincipal, "btnTamanho", 74, QStringLiteral("Redimensionar"),
                             QStringLiteral("Alterar as dimensões da imagem"), GlyphKind::Resize);
    row->addWidget(btnRotateLeft);
    row->addWidget(btnRotateRight);
    row->addWidget(verticalLine(tbsPrincipal));
    row->addWidget(btnPaste);
    row->addWidget(btnModoCorte);
    row->addWidget(btnSendEmail);
    row->addWidget(verticalLine(tbsPrincipal));
    row->addWidget(btnPadrao);
    row->addWidget(btnTamanho);
    // The stretch takes the spare width and keeps the buttons together on the left.
    row->addStretch(1);
}

// Six sliders in two blocks of three, driven by a table, with a grid of command buttons on the
// right. No signal is connected yet, so giving the sliders their start values cannot change the
// image.
void TfrEfeitos::BuildComuns()
{
    tbsComuns = page(pgcAjustes, "tbsComuns", 80, QStringLiteral("Ajustes comuns"));
    auto* row = new QHBoxLayout(tbsComuns);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(8);

    auto* sliders = new QGridLayout;
    sliders->setHorizontalSpacing(4);
    sliders->setVerticalSpacing(2);
    // The label, slider and button fields are references to the panel's member pointers: assigning
    // through a row in the loop below sets the member itself, even though the table is const.
    struct SliderRow {
        QLabel*& label;
        const char* labelName;
        int tag;
        QString caption;
        AdjustSlider*& slider;
        const char* sliderName;
        int minimum, maximum, start, step;
        QToolButton*& minus;
        const char* minusName;
        QToolButton*& plus;
        const char* plusName;
    };
    // The start values must agree with ResetSliders, which returns the sliders to the same
    // positions: 260 for saturation and 0 for the rest. The last number is the slider's own step;
    // the "-" and "+" buttons have theirs in ConnectCommands, for contrast 25 against 10 here.
    const SliderRow rows[] = {
        {lbBrilho, "lbBrilho", 83, QStringLiteral("Brilho"), trBright, "trBright", -200, 200, 0, 20, btnBrightMinus,
         "btnBrightMinus", btnBrightPlus, "btnBrightPlus"},
        {lbContraste, "lbContraste", 84, QStringLiteral("Contraste"), trContrast, "trContrast", -255, 255, 0, 10,
         btnContrastMinus, "btnContrastMinus", btnContrastPlus, "btnContrastPlus"},
        {lbSaturacao, "lbSaturacao", 122, QStringLiteral("Saturação"), trSaturation, "trSaturation", 0, 1000, 260, 10,
         btnSaturationMinus, "btnSaturationMinus", btnSaturationPlus, "btnSaturationPlus"},
        {lbDesembacar, "lbDesembacar", 85, QStringLiteral("Desembaçar"), trSharpen, "trSharpen", 0, 5, 0, 1,
         btnSharpenMinus, "btnSharpenMinus", btnSharpenPlus, "btnSharpenPlus"},
        {lbSuavizar, "lbSuavizar", 86, QStringLiteral("Suavizar"), trBlur, "trBlur", 0, 5, 0, 1, btnBlurMinus,
         "btnBlurMinus", btnBlurPlus, "btnBlurPlus"},
        {lbBorrar, "lbBorrar", 123, QStringLiteral("Borrar"), trSponge, "trSponge", 0, 10, 0, 1, btnSpongeMinus,
         "btnSpongeMinus", btnSpongePlus, "btnSpongePlus"},
    };
    int index = 0;
    for (const SliderRow& r : rows) {
        r.label = Named(new QLabel(r.caption, tbsComuns), r.labelName, r.tag);
        r.label->setMinimumWidth(74);
        r.minus = stepButton(tbsComuns, r.minusName, QStringLiteral("-"));
        r.slider = Named(new AdjustSlider(tbsComuns), r.sliderName);
        // The range goes in before the value, because a Qt slider clamps its value to the range in
        // force: saturation's 260 fits only once 0 to 1000 is set.
        r.slider->setRange(r.minimum, r.maximum);
        r.slider->setSingleStep(r.step);
        r.slider->setPageStep(r.step);
        r.slider->setValue(r.start);
        r.slider->setMinimumWidth(120);
        r.plus = stepButton(tbsComuns, r.plusName, QStringLiteral("+"));
        // Rows fill downwards, three to a block, and each block starts five columns after the
        // last. Index 4 ("Suavizar") gives row 1 and column 5: label in 5, "-" in 6, slider in 7,
        // "+" in 8.
        const int gridRow = index % 3;
        const int column = (index / 3) * 5;
        sliders->addWidget(r.label, gridRow, column);
        sliders->addWidget(r.minus, gridRow, column + 1);
        sliders->addWidget(r.slider, gridRow, column + 2);
        sliders->addWidget(r.plus, gridRow, column + 3);
        // A block uses four of its five columns; the fifth, column 4, is the gap between the two
        // blocks. The right block needs none after it.
        if (column == 0)
            sliders->setColumnMinimumWidth(4, 14);
        ++index;
    }
    // Columns 2 and 7 hold the sliders, so they share the spare width equally while labels and
    // buttons keep their size. Another block width would need other numbers here.
    sliders->setColumnStretch(2, 1);
    sliders->setColumnStretch(7, 1);
    row->addLayout(sliders, 1);
    row->addWidget(verticalLine(tbsComuns));

    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    btnClarivo = panelButton(tbsComuns, "btnClarivo", 0, QStringLiteral("Clarivo"),
                             QStringLiteral("Abre um assistente para ajustar a foto atual"), GlyphKind::Clarivo);
    btnLastAdjusts = panelButton(tbsComuns, "btnLastAdjusts", 0, QStringLiteral("Replicar ajustes"),
                                 QStringLiteral("Executa na imagem atual os mesmos ajustes efetuados na imagem "
                                                "anteriormente aberta"),
                                 GlyphKind::Replay);
    btnVariation = panelButton(tbsComuns, "btnVariation", 81, QStringLiteral("Variação de cores"),
                               QStringLiteral("Corrige problemas de imagens amareladas, avermelhadas, rosadas etc."),
                               GlyphKind::Variation);
    SpeedButton1 = panelButton(tbsComuns, "SpeedButton1", 0, QStringLiteral("Editar"), QString(), GlyphKind::Edit);
    btnGrayScale = panelButton(tbsComuns, "btnGrayScale", 82, QStringLiteral("Preto e branco"),
                               QStringLiteral("Imagem em preto e branco"), GlyphKind::GrayScale);
    buttons->addWidget(btnClarivo, 0, 0);
    buttons->addWidget(btnLastAdjusts, 1, 0);
    buttons->addWidget(btnVariation, 2, 0);
    buttons->addWidget(btnGrayScale, 0, 1);
    buttons->addWidget(SpeedButton1, 1, 1);
    row->addLayout(buttons);
}

// Only lays out the controls. The list, the description and the buttons get their contents and
// actions from the macro commands, which look them up by object name, so renaming one here breaks
// that link.
void TfrEfeitos::BuildScript()
{
    tbsScript = page(pgcAjustes, "tbsScript", 90, QStringLiteral("Scripts"));
    auto* row = new QHBoxLayout(tbsScript);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(8);

    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(2);
    lbAjustesPredefinidos = Named(new QLabel(QStringLiteral("Ajustes pré-definidos"), tbsScript), "lbAjustesPredefinidos");
    lstMacro = Named(new QListWidget(tbsScript), "lstMacro");
    listColumn->addWidget(lbAjustesPredefinidos);
    listColumn->addWidget(lstMacro, 1);
    // The list takes two parts of the spare width and the description three; the buttons take
    // none.
    row->addLayout(listColumn, 2);

    auto* descriptionColumn = new QVBoxLayout;
    descriptionColumn->setSpacing(2);
    lbDescricao = Named(new QLabel(QStringLiteral("Descrição"), tbsScript), "lbDescricao");
    mmoMacroDescricao = Named(new QPlainTextEdit(tbsScript), "mmoMacroDescricao");
    // The description is for reading only; the user cannot type in it here.
    mmoMacroDescricao->setReadOnly(true);
    descriptionColumn->addWidget(lbDescricao);
    descriptionColumn->addWidget(mmoMacroDescricao, 1);
    row->addLayout(descriptionColumn, 3);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    btnASalvar = panelButton(tbsScript, "btnASalvar", 0, QStringLiteral("Gravar ajustes"), QString(), GlyphKind::Record);
    btnAExecutar = panelButton(tbsScript, "btnAExecutar", 0, QStringLiteral("Executar"), QString(), GlyphKind::Run);
    btnAEditar = panelButton(tbsScript, "btnAEditar", 0, QStringLiteral("Editar"), QString(), GlyphKind::Edit);
    btnAExcluir = panelButton(tbsScript, "btnAExcluir", 0, QStringLiteral("Excluir"), QString(), GlyphKind::Delete);
    btnALote = panelButton(tbsScript, "btnALote", 0, QStringLiteral("Cesta de fotos"), QString(), GlyphKind::Basket);
    buttons->addWidget(btnASalvar, 0, 0);
    buttons->addWidget(btnAExecutar, 1, 0);
    buttons->addWidget(btnALote, 2, 0);
    buttons->addWidget(btnAEditar, 0, 1);
    buttons->addWidget(btnAExcluir, 1, 1);
    row->addLayout(buttons);
}

void TfrEfeitos::BuildRedEyes()
{
    tbsRedEyes = page(pgcAjustes, "tbsRedEyes", 113, QStringLiteral("Redutor de olhos vermelhos"));
    auto* row = new QHBoxLayout(tbsRedEyes);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(10);

    addRepairSwitch(tbsRedEyes, row, btnRedEyeAtivar, "btnRedEyeAtivar", lbAtivarOlhos, "lbAtivarOlhos");

    auto* intensity = new QVBoxLayout;
    intensity->setSpacing(0);
    lbIntensidade = Named(new QLabel(QStringLiteral("Intensidade"), tbsRedEyes), "lbIntensidade", 119);
    trkRedEyeIntensidade = Named(new QSlider(Qt::Horizontal, tbsRedEyes), "trkRedEyeIntensidade");
    trkRedEyeIntensidade->setRange(0, 100);
    trkRedEyeIntensidade->setTickInterval(10);
    trkRedEyeIntensidade->setTickPosition(QSlider::TicksBelow);
    trkRedEyeIntensidade->setPageStep(10);
    // The position counts backwards for the repair: RedEyeThreshold returns maximum minus value,
    // so this start of 90 gives a threshold of 10.
    trkRedEyeIntensidade->setValue(90);
    trkRedEyeIntensidade->setMinimumWidth(140);
    intensity->addWidget(lbIntensidade);
    intensity->addWidget(trkRedEyeIntensidade);
    row->addLayout(intensity);

    // Kept in a local QFrame pointer because bvlOlhos is declared as a plain QWidget, while
    // fillCursorSizes needs the frame's own methods.
    auto* eyeSizes = Named(new QFrame(tbsRedEyes), "bvlOlhos", 101);
    bvlOlhos = eyeSizes;
    // The order of names and members must match: position 0 to 3 becomes size 1 to 4 in
    // RedEyeSize.
    fillCursorSizes(eyeSizes, lbTamanhoOlhos, "lbTamanhoOlhos", 102, {"rdb1", "rdb2", "rdb3", "rdb4"},
                    {&rdb1, &rdb2, &rdb3, &rdb4});
    row->addWidget(bvlOlhos);

    btnDesfazer = panelButton(tbsRedEyes, "btnDesfazer", 103, QStringLiteral("&Desfazer"), QString(), GlyphKind::Undo);
    row->addWidget(btnDesfazer);
    row->addStretch(1);
}

// Built like the red-eye tab but without an intensity slider. Its frame needs no member or name,
// as nothing refers to it later.
void TfrEfeitos::BuildTiraManchas()
{
    tbsTiraManchas = page(pgcAjustes, "tbsTiraManchas", 110, QStringLiteral("Tirar manchas"));
    auto* row = new QHBoxLayout(tbsTiraManchas);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(10);

    addRepairSwitch(tbsTiraManchas, row, btnMachaAtivar, "btnMachaAtivar", lbAtivarManchas, "lbAtivarManchas");

    auto* frame = new QFrame(tbsTiraManchas);
    fillCursorSizes(frame, lbTamanhoManchas, "lbTamanhoManchas", 111, {"rbMancha1", "rbMancha2", "rbMancha3", "rbMancha4"},
                    {&rbMancha1, &rbMancha2, &rbMancha3, &rbMancha4});
    row->addWidget(frame);

    // A second undo button, since a widget can sit on one page only; both run the same Undo
    // command.
    btnDesfazer2 = panelButton(tbsTiraManchas, "btnDesfazer2", 112, QStringLiteral("&Desfazer"), QString(), GlyphKind::Undo);
    row->addWidget(btnDesfazer2);
    row->addStretch(1);
}
