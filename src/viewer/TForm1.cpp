/*
 * Builds and runs a window in which the user shifts a picture's colours by clicking thumbnails
 * that preview the next click. SetPicture keeps a 24-bit copy and a small thumbnail of it. Clicks
 * change the factors in m_variation and the track bar changes the step of a click; after either,
 * DrawPreviews makes the previews again from the untouched thumbnail. The full-size copy is
 * blended only when BitBtn1Click passes it to m_negImage with the factors.
 */
#include "viewer/TForm1.h"

#include "core/Help.h"
#include "core/Tags.h"
#include "imaging/CLNegImage.h"
#include "imaging/Picture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// Also the size limit SetPicture gives for the thumbnail, so the thumbnail fits these boxes
// without further scaling.
constexpr int kCurrentBox = 110; // imgOriginal and the three current images
// Smaller than the thumbnail limit, so ShowIn may have to shrink a preview for these boxes.
constexpr int kVariantBox = 100; // the eight colour thumbnails

// A thumbnail that reports a left-button click.
class ThumbnailBox : public QLabel {
public:
    ThumbnailBox(QWidget* parent, int box) : QLabel(parent)
    {
        setFixedSize(box, box);
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
    }
    // May stay empty; a click then runs nothing.
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must land inside the box, so the user can cancel a click by dragging off
        // before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
        QLabel::mouseReleaseEvent(event);
    }
};

QLabel* Caption(QWidget* parent, const char* name, int tag, const QString& text)
{
    auto* label = Named(new QLabel(text, parent), name, tag);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Only a reference to negImage is kept, so it must outlive the window.
TForm1::TForm1(CLNegImage& negImage, QWidget* parent) : TfrmPrincipal(parent, 3100), m_negImage(negImage)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Variação de cores"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing deletes the object, so it has to be created with new, and a plain pointer to it must
    // not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    SetPlacementEnabled(false); // centred on the screen instead
    BuildControls();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls()
{
    auto box = [this](const char* name, int size) {
        auto* b = Named(new ThumbnailBox(this, size), name);
        return b;
    };
    auto* original = box("imgOriginal", kCurrentBox);
    auto* atual1 = box("imgAtual1", kCurrentBox);
    auto* atual2 = box("imgAtual2", kCurrentBox);
    auto* atual3 = box("imgAtual3", kCurrentBox);
    atual1->setToolTip(QStringLiteral("Clique aqui para restaurar a imagem original"));
    imgOriginal = original;
    imgAtual1 = atual1;
    imgAtual2 = atual2;
    imgAtual3 = atual3;
    original->onClick = [this] { ResetClick(); };
    atual3->onClick = [this] { ResetClick(); };

    // One row for each colour thumbnail; member is the public field that receives the box. A new
    // row gets its click handler and preview from the loop below, but its cell must also be added
    // to one of the layouts further down, or it stays unplaced in the window.
    struct Variant {
        CastColour colour;
        const char* image;
        const char* label;
        int tag;
        const char* text;
        QLabel** member;
    };
    const Variant variants[] = {
        {CastColour::Black, "imgPreto", "lbEscuro", 16, "mais escuro", &imgPreto},
        {CastColour::White, "imgBranco", "lbClaro", 14, "mais claro", &imgBranco},
        {CastColour::Red, "imgRed", "lbVermelho", 11, "mais vermelho", &imgRed},
        {CastColour::Cyan, "imgCyan", "lbCiano", 9, "mais ciano", &imgCyan},
        {CastColour::Green, "imgGreen", "lbVerde", 7, "mais verde", &imgGreen},
        {CastColour::Magenta, "imgMagenta", "lbMagenta", 13, "mais magenta", &imgMagenta},
        {CastColour::Yellow, "imgYellow", "lbAmarelo", 8, "mais amarelo", &imgYellow},
        {CastColour::Blue, "imgBlue", "lbAzul", 12, "mais azul", &imgBlue},
    };
    std::map<CastColour, QWidget*> cells;
    for (const Variant& v : variants) {
        auto* cell = new QWidget(this);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* image = box(v.image, kVariantBox);
        // The handler outlives the local table, so it captures a copy of the colour and not the
        // reference v.
        const CastColour colour = v.colour;
        image->onClick = [this, colour] { ColourClick(colour); };
        // The box was created as a child of the window; adding it to this layout makes it a child
        // of the cell, so thumbnail and caption move together.
        column->addWidget(image, 0, Qt::AlignHCenter);
        column->addWidget(Caption(cell, v.label, v.tag, QString::fromUtf8(v.text)));
        *v.member = image;
        m_colourBoxes[v.colour] = image;
        cells[v.colour] = cell;
    }

    // Left: the original above the current image.
    auto* left = new QVBoxLayout;
    left->addWidget(Caption(this, "lbOriginal", 2, QStringLiteral("Original")));
    left->addWidget(imgOriginal, 0, Qt::AlignHCenter);
    left->addSpacing(8);
    left->addWidget(Caption(this, "lbAtual", 3, QStringLiteral("Atual")));
    left->addWidget(imgAtual1, 0, Qt::AlignHCenter);
    left->addStretch(1);

    // Centre: the six colours around the current image, each across from its
    // opposite (yellow and blue, green and magenta, red and cyan).
    auto* ring = new QGridLayout;
    // The current image sits at row 2, column 1, and opposites mirror each other through it: green
    // at (1, 0) faces magenta at (3, 2).
    ring->addWidget(cells[CastColour::Yellow], 0, 1, Qt::AlignCenter);
    ring->addWidget(cells[CastColour::Green], 1, 0, Qt::AlignCenter);
    ring->addWidget(cells[CastColour::Red], 1, 2, Qt::AlignCenter);
    auto* current = new QVBoxLayout;
    current->addWidget(imgAtual2, 0, Qt::AlignHCenter);
    current->addWidget(Caption(this, "lbAtual2", 10, QStringLiteral("imagem atual")));
    ring->addLayout(current, 2, 1, Qt::AlignCenter);
    ring->addWidget(cells[CastColour::Cyan], 3, 0, Qt::AlignCenter);
    ring->addWidget(cells[CastColour::Magenta], 3, 2, Qt::AlignCenter);
    ring->addWidget(cells[CastColour::Blue], 4, 1, Qt::AlignCenter);

    // Right: lighter above and darker below the current image.
    auto* right = new QVBoxLayout;
    right->addWidget(cells[CastColour::White], 0, Qt::AlignHCenter);
    auto* beside = new QHBoxLayout;
    beside->addWidget(imgAtual3);
    beside->addWidget(Caption(this, "lbAtual3", 15, QStringLiteral("imagem atual")));
    right->addLayout(beside);
    right->addWidget(cells[CastColour::Black], 0, Qt::AlignHCenter);
    right->addStretch(1);

    // Bottom: the step of a click and the buttons.
    trackPorcent = Named(new QSlider(Qt::Horizontal, this), "trackPorcent");
    trackPorcent->setRange(0, 1500);
    trackPorcent->setTickInterval(300);
    trackPorcent->setTickPosition(QSlider::TicksBelow);
    trackPorcent->setPageStep(300);
    trackPorcent->setValue(750); // the step itself keeps its value until the user moves the bar
    lbValor = Named(new QLabel(QStringLiteral("750"), this), "lbValor");
    lbValor->setMinimumWidth(40);
    // Connected after setValue(750) on purpose: an earlier connection would run trackPorcentChange
    // while the window is being built and overwrite a step the user set in a previous window.
    connect(trackPorcent, &QSlider::valueChanged, this, &TForm1::trackPorcentChange);

    BitBtn1 = Named(new QPushButton(QStringLiteral("&Aplicar"), this), "BitBtn1", 4);
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("&Cancelar"), this), "BitBtn2", 5);
    btnHelp = Named(new QToolButton(this), "btnHelp");
    btnHelp->setAutoRaise(true);
    btnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btnHelp->setToolTip(QStringLiteral("Ajuda"));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    // Nothing needs undoing here, since the clicks changed only this window's m_variation. A step
    // set with the track bar stays in force.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    connect(btnHelp, &QToolButton::clicked, this, [] { ShowHelpTopic(5); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Caption(this, "lbPorcentagem", 6, QStringLiteral("Porcentagem")));
    bottom->addWidget(trackPorcent, 1);
    bottom->addWidget(lbValor);
    bottom->addSpacing(16);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    bottom->addWidget(btnHelp);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addSpacing(12);
    top->addLayout(ring);
    top->addSpacing(12);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // Holds the window at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm1::SetPicture(const Picture& picture)
{
    m_picture = picture.to24Bit();
    m_thumbnail = ColourVariation::Thumbnail(m_picture, kCurrentBox);
    ShowIn(imgOriginal, m_thumbnail);
    // The factors go back to 1 before the previews are drawn; otherwise clicks made on an earlier
    // picture would show on this one. imgOriginal is filled only in this method, as no click
    // alters it.
    m_variation.Reset();
    DrawPreviews();
}

void TForm1::FormShow()
{
    // Centres on the first show only, so showing the window again leaves it where the user dragged
    // it.
    if (m_centred)
        return;
    m_centred = true;
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // On an available area of 1920 by 1040 at the origin, the centre is (959, 519), so a
        // window of 600 by 400 moves to (659, 319).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TForm1::ColourClick(CastColour colour)
{
    m_variation.Click(colour);
    DrawPreviews();
}

void TForm1::ResetClick()
{
    m_variation.Reset();
    DrawPreviews();
}

void TForm1::trackPorcentChange(int position)
{
    // The bar counts in hundredths: position 750 passes 7.5 and the maximum of 1500 passes 15.
    // Dividing by 100.0 keeps the fraction that integer division would drop. The label shows the
    // raw position.
    ColourVariation::SetStepPercent(position / 100.0);
    lbValor->setText(QString::number(position));
    // The colour thumbnails show the result of one more click, so they go stale as soon as the
    // step changes.
    DrawPreviews();
}

void TForm1::BitBtn1Click()
{
    // Blends the full-size copy taken by SetPicture, not the thumbnail, with the factors as the
    // clicks have left them.
    m_negImage.ApplyColourVariation(m_picture, m_variation.Factors());
    close();
}

void TForm1::DrawPreviews()
{
    // Without a thumbnail there is nothing to draw, as when the track bar is moved before
    // SetPicture has run.
    if (m_thumbnail.isNull())
        return;
    const Bitmap24 current = m_variation.CurrentPreview(m_thumbnail);
    for (QLabel* box : {imgAtual1, imgAtual2, imgAtual3})
        ShowIn(box, current);
    // Each preview starts from the original thumbnail and not from the current preview, so
    // rounding losses do not build up from click to click.
    for (const auto& [colour, box] : m_colourBoxes)
        ShowIn(box, m_variation.ClickPreview(m_thumbnail, colour));
}

void TForm1::ShowIn(QLabel* box, const Bitmap24& bitmap)
{
    QImage image = bitmap.toQImage();
    // Only shrinks, never enlarges: a 110 by 73 preview becomes 100 by 66 in a 100-pixel box,
    // while a tiny picture keeps its size and is centred by the label's alignment.
    if (image.width() > box->width() || image.height() > box->height())
        image = image.scaled(box->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    box->setPixmap(QPixmap::fromImage(image));
}
