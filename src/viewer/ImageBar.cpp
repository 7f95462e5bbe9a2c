/*
 * Builds a row of flat tool buttons through one helper, ties the fit and 100 % buttons into an
 * exclusive pair, then lays everything out from left to right. No click is handled here: the
 * buttons are public so that their users can connect to them. After construction the class itself
 * only shows or hides the zoom buttons.
 */
#include "viewer/ImageBar.h"

#include "core/Tags.h"
#include "viewer/PanelGlyphs.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

// The new button is a child of parent, so Qt deletes it with the bar. The caption is set even
// where only the icon shows.
QToolButton* barButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, const QIcon& icon,
                       bool textBeside)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolButtonStyle(textBeside ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    // A click leaves the keyboard focus where it was, so key presses keep going to the widget that
    // had them.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

ImageBar::ImageBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnImageBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    // Qt makes a keyboard shortcut from the ampersand (Alt+E where the platform has mnemonics).
    // The keys named in brackets in other texts are plain text and set no shortcut.
    btnExibirArquivos = barButton(this, "btnExibirArquivos", QStringLiteral("&Exibir arquivos"),
                                  QStringLiteral("Exibe a lista de arquivos de imagem"), Glyph(GlyphKind::FileList), true);
    btnSalvar = barButton(this, "btnSalvar", QStringLiteral("Salvar (F2)"), QString(), Glyph(GlyphKind::Save), true);
    btnPrior = barButton(this, "btnPrior", QStringLiteral("Imagem anterior"), QStringLiteral("Visualizar a anterior"),
                         Glyph(GlyphKind::Prior), false);
    btnNext = barButton(this, "btnNext", QStringLiteral("Próxima imagem"), QStringLiteral("Visualizar a próxima"),
                        Glyph(GlyphKind::Next), false);
    btnTelaCheia = barButton(this, "btnTelaCheia", QStringLiteral("Tela cheia"), QStringLiteral("Exibir em tela cheia (F5)"),
                             Glyph(GlyphKind::FullScreen), true);
    btnFit = barButton(this, "btnFit", QStringLiteral("Zoom automático"), QStringLiteral("Zoom automático"),
                       Glyph(GlyphKind::ZoomFit), false);
    btnZoomPlus = barButton(this, "btnZoomPlus", QStringLiteral("Aumentar o Zoom"), QStringLiteral("Aumentar o Zoom"),
                            Glyph(GlyphKind::ZoomIn), false);
    btnZoom100 = barButton(this, "btnZoom100", QStringLiteral("Exibir tamanho original"),
                           QStringLiteral("Exibir tamanho original"), Glyph(GlyphKind::Zoom100), false);
    btnZoomMinus = barButton(this, "btnZoomMinus", QStringLiteral("Diminuir o Zoom"), QStringLiteral("Diminuir o Zoom"),
                             Glyph(GlyphKind::ZoomOut), false);

    // Only a checkable button can stay down. The group then releases the other one: checking
    // btnFit lifts btnZoom100, and clicking the one already down leaves it down.
    btnFit->setCheckable(true);
    btnZoom100->setCheckable(true);
    m_fitGroup = new QButtonGroup(this);
    m_fitGroup->setExclusive(true);
    m_fitGroup->addButton(btnFit);
    m_fitGroup->addButton(btnZoom100);
    // An exclusive group starts with nothing checked, so one button is set here. setChecked() does
    // not emit clicked(), so no zoom is started by it.
    btnZoom100->setChecked(true);

    layout->addWidget(btnExibirArquivos);
    layout->addWidget(btnSalvar);
    layout->addWidget(separator(this));
    layout->addWidget(btnPrior);
    layout->addWidget(btnNext);
    layout->addWidget(separator(this));
    layout->addWidget(btnTelaCheia);
    // Takes the spare width, which pushes the zoom buttons to the right edge.
    layout->addStretch(1);
    layout->addWidget(btnFit);
    layout->addWidget(btnZoomPlus);
    layout->addWidget(btnZoom100);
    layout->addWidget(btnZoomMinus);
}

void ImageBar::SetZoomButtonsVisible(bool visible)
{
    // Hidden buttons take no room in the layout but keep their checked state, so the same one is
    // down when they return.
    for (QToolButton* button : {btnFit, btnZoomPlus, btnZoom100, btnZoomMinus})
        button->setVisible(visible);
}
