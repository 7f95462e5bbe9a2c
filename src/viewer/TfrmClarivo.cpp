/*
 * Runs a maximised window that applies ready-made corrections to the current image and shows it in
 * two tabs. A click goes to m_negImage, m_macro or m_host, and the handler then draws the result
 * again with RefreshAfter, adding RefreshBefore when the starting picture itself has changed. The
 * three references are held, not owned, so their objects must outlive the window. Closing ends in
 * closeEvent, which brings the viewer back.
 */
#include "viewer/TfrmClarivo.h"

#include "batch/CLMacro.h"
#include "core/AppError.h"
#include "core/CLLang.h"
#include "core/ImageControl.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLNegImage.h"
#include "viewer/ClarivoHost.h"
#include "viewer/ClarivoRecipes.h"
#include "viewer/PanelGlyphs.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmClarivo::TfrmClarivo(CLNegImage& negImage, CLMacro& macro, ClarivoHost& host, QWidget* parent)
    : TfrmPrincipal(parent, 3500), m_negImage(negImage), m_macro(macro), m_host(host)
{
    setObjectName(QStringLiteral("frmClarivo"));
    setWindowTitle(QStringLiteral("Clarivo"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetPlacementEnabled(false);
    resize(900, 640);

    auto* layout = new QVBoxLayout(this);
    BuildHeader(layout);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    BuildLeftColumn(body);

    pgcImagens = Named(new QTabWidget(this), "pgcImagens");
    // Builds one tab with its image control and stores that control in the member passed by
    // reference, so imageAntes and image can be used only once their page call has run.
    auto page = [&](const char* name, const QString& caption, ImageControl*& control, const char* controlName) {
        auto* tab = Named(new QWidget(pgcImagens), name);
        auto* tabLayout = new QVBoxLayout(tab);
        control = Named(new ImageControl(tab), controlName);
        control->SetStretchSmall(false);
        tabLayout->addWidget(control);
        pgcImagens->addTab(tab, caption);
    };
    page("tbsAntes", QStringLiteral("Antes"), imageAntes, "imageAntes");
    page("tbsDepois", QStringLiteral("Depois"), image, "image");
    // Tabs are numbered in the order they were added, so 1 is "Depois"; swapping the two page
    // calls would open the other tab.
    pgcImagens->setCurrentIndex(1);
    body->addWidget(pgcImagens, 1);
}

void TfrmClarivo::BuildHeader(QVBoxLayout* layout)
{
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    lbTitulo = Named(new QLabel(QStringLiteral("Bem-vindo(a) ao Clarivo"), this), "lbTitulo");
    QFont big = lbTitulo->font();
    // Scaled from the label's own font, so the title follows the default size: 10 points become
    // 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lbTitulo->setFont(big);
    lbSubtitulo = Named(new QLabel(QStringLiteral("Neste ambiente vamos cuidar da saúde de sua foto!"), this), "lbSubtitulo");
    titles->addWidget(lbTitulo);
    titles->addWidget(lbSubtitulo);
    header->addLayout(titles, 1);

    auto tool = [&](const char* name, GlyphKind glyph, const char* hint, int tag) {
        auto* b = Named(new QToolButton(this), name, tag);
        b->setIcon(Glyph(glyph));
        b->setAutoRaise(true);
        b->setToolTip(QString::fromUtf8(hint));
        header->addWidget(b);
        return b;
    };
    btnPrior = tool("btnPrior", GlyphKind::Prior, "Visualizar a anterior", 61);
    btnNext = tool("btnNext", GlyphKind::Next, "Visualizar a próxima", 62);
    btnLeft = tool("btnLeft", GlyphKind::RotateLeft, "Girar para a esquerda", 0);
    btnRight = tool("btnRight", GlyphKind::RotateRight, "Girar para a direita", 0);
    btnPadrao = Named(new QPushButton(Glyph(GlyphKind::Restore), QStringLiteral("Restaurar original"), this), "btnPadrao", 77);
    btnPadrao->setToolTip(QStringLiteral("Cancela as alterações e abre a imagem original"));
    btnOpcoes = Named(new QPushButton(QStringLiteral("Mais opções"), this), "btnOpcoes");
    btnFechar = Named(new QPushButton(QStringLiteral("&Fechar"), this), "btnFechar", 8);
    btnFechar->setToolTip(QStringLiteral("Fecha o Lumebra"));
    header->addWidget(btnPadrao);
    header->addWidget(btnOpcoes);
    header->addWidget(btnFechar);
    layout->addLayout(header);

    popOpcoes = Named(new QMenu(this), "popOpcoes");
    struct Entry {
        const char* name;
        const char* caption;
        int tab, height;
    };
    // A null name marks a separator; the other columns of that row are not read.
    const Entry entries[] = {{"mnuAvancado", "Ajustes em modo avançado", tabComuns, 149},
                             {nullptr, "-", 0, 0},
                             {"mnuOlhosVermelhos", "Redutor de olhos vermelhos", tabRedEyes, 95},
                             {"mnuManchas", "Atenuador de manchas", tabSpots, 95},
                             {nullptr, "-", 0, 0},
                             {"mnuScripts", "Scripts", tabScripts, 149}};
    for (const Entry& e : entries) {
        if (!e.name) {
            popOpcoes->addSeparator();
            continue;
        }
        QAction* action = Named(popOpcoes->addAction(QString::fromUtf8(e.caption)), e.name);
        // tab and height are copied into the lambda, because the entries array is gone by the time
        // the menu is used.
        connect(action, &QAction::triggered, this, [this, tab = e.tab, height = e.height] { OptionChosen(tab, height); });
    }

    connect(btnPrior, &QToolButton::clicked, this, [this] { btnPriorClick(); });
    connect(btnNext, &QToolButton::clicked, this, [this] { btnNextClick(); });
    connect(btnLeft, &QToolButton::clicked, this, [this] { btnLeftClick(); });
    connect(btnRight, &QToolButton::clicked, this, [this] { btnRightClick(); });
    connect(btnPadrao, &QPushButton::clicked, this, [this] { btnPadraoClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    // The menu pops up just below the button when the mouse is released on it.
    connect(btnOpcoes, &QPushButton::released, this,
            [this] { popOpcoes->popup(btnOpcoes->mapToGlobal(QPoint(0, btnOpcoes->height()))); });
}

void TfrmClarivo::BuildLeftColumn(QHBoxLayout* layout)
{
    auto* column = new QVBoxLayout;
    lbBomdia = Named(new QLabel(this), "lbBomdia");
    QFont bold = lbBomdia->font();
    bold.setBold(true);
    lbBomdia->setFont(bold);
    lbProblema = Named(new QLabel(QStringLiteral("Qual o problema da sua foto?"), this), "lbProblema");
    column->addWidget(lbBomdia);
    column->addWidget(lbProblema);
    // The button's object name is the key: RecipeClick looks the recipe up again by it, so two
    // recipes must not share a name.
    for (const ClarivoRecipe& recipe : ClarivoRecipes()) {
        auto* b = Named(new QPushButton(QString::fromUtf8(recipe.caption), this), recipe.button);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        const QString name = QString::fromLatin1(recipe.button);
        connect(b, &QPushButton::clicked, this, [this, name] { RecipeClick(name); });
        column->addWidget(b);
    }
    // Needs the loop above to have made BitBtn10: FaultButton returns null for an unknown name,
    // and the result is used directly.
    FaultButton(QStringLiteral("BitBtn10"))->setToolTip(QStringLiteral("Aplica um conjunto de ajustes que normalmente melhora as fotos"));

    pnReplicar = Named(new QWidget(this), "pnReplicar");
    auto* replicar = new QVBoxLayout(pnReplicar);
    replicar->setContentsMargins(0, 8, 0, 0);
    BitBtn13 = Named(new QPushButton(Glyph(GlyphKind::Replay), QStringLiteral("Replicar ajustes anteriores"), pnReplicar), "BitBtn13");
    BitBtn13->setToolTip(QStringLiteral("Aplica na imagem atual os mesmos ajustes da imagem anterior"));
    replicar->addWidget(BitBtn13);
    // Stays hidden until btnPriorClick or btnNextClick shows it; nothing here hides it again.
    pnReplicar->hide();
    column->addWidget(pnReplicar);
    column->addStretch(1);

    btnSave = Named(new QPushButton(Glyph(GlyphKind::Save), QStringLiteral("Salvar"), this), "btnSave");
    btnSave->setFont(bold);
    column->addWidget(btnSave);
    layout->addLayout(column);

    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
}

TfrmClarivo* TfrmClarivo::Open(CLNegImage& negImage, CLMacro& macro, ClarivoHost& host)
{
    auto* window = new TfrmClarivo(negImage, macro, host);
    // The window frees itself once closed, so the returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return window;
}

QString TfrmClarivo::Greeting(QTime time)
{
    // Only hours and minutes count, and the full hour still belongs to the earlier greeting: 12:00
    // gives "Bom dia,", 12:01 and 18:00 give "Boa tarde,", 18:01 gives "Boa noite,". From midnight
    // on it is "Bom dia," again.
    const int h = time.hour(), m = time.minute();
    if (h > 18 || (h == 18 && m > 0))
        return QStringLiteral("Boa noite,");
    if (h > 12 || (h == 12 && m > 0))
        return QStringLiteral("Boa tarde,");
    return QStringLiteral("Bom dia,");
}

QPushButton* TfrmClarivo::FaultButton(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void TfrmClarivo::FormShow()
{
    lbBomdia->setText(Greeting(Clock()));
    RefreshBefore();
    RefreshAfter();
}

void TfrmClarivo::RefreshBefore()
{
    // Without an image the control keeps the picture it had. Recipes and rotations do not call
    // this method, which keeps the earlier state visible for comparison.
    if (const AdjustableImage* shown = m_negImage.Image())
        imageAntes->SetPicture(shown->RenderBuffer().toQImage());
}

void TfrmClarivo::RefreshAfter()
{
    if (const AdjustableImage* shown = m_negImage.Image())
        image->SetPicture(shown->RenderBuffer().toQImage());
}

void TfrmClarivo::RecipeClick(const QString& button)
{
    // An unknown name changes nothing. The slider is passed as a callable, so the host is asked
    // for it only if the recipe code calls it.
    if (const ClarivoRecipe* recipe = FindClarivoRecipe(button))
        ApplyClarivoRecipe(*recipe, m_negImage, [this] { return m_host.SaturationSlider(); });
    RefreshAfter();
}

void TfrmClarivo::btnPriorClick()
{
    m_host.ShowPrior();
    RefreshBefore();
    RefreshAfter();
    pnReplicar->show();
}

void TfrmClarivo::btnNextClick()
{
    m_host.ShowNext();
    RefreshBefore();
    RefreshAfter();
    pnReplicar->show();
}

void TfrmClarivo::btnLeftClick()
{
    m_host.RotateLeft();
    // Only "Depois" is drawn again, so "Antes" keeps the orientation it had.
    RefreshAfter();
}

void TfrmClarivo::btnRightClick()
{
    m_host.RotateRight();
    RefreshAfter();
}

void TfrmClarivo::btnPadraoClick()
{
    m_host.RestoreOriginal();
    // The restored image is the new starting point, so "Antes" is drawn again as well.
    RefreshBefore();
    RefreshAfter();
}

void TfrmClarivo::BitBtn13Click()
{
    try {
        // Any failure becomes one message. RefreshAfter stands outside the try so that the tab
        // shows the image's real state even if the macro stopped halfway.
        m_macro.ApplyMacro(CLMacro::LastAdjustsPath());
    } catch (...) {
        ShowError(GetText(QStringLiteral("6000"), QStringLiteral("1132")));
    }
    RefreshAfter();
}

void TfrmClarivo::btnSaveClick()
{
    // Exceptions are caught here, since Qt does not support them leaving a slot. AppError comes
    // first to show its own text; other standard exceptions offer only what(), read in the local
    // 8-bit encoding.
    try {
        m_host.SaveAs();
    } catch (const AppError& e) {
        ShowError(e.text());
    } catch (const std::exception& e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

void TfrmClarivo::btnFecharClick()
{
    // The question appears only for a changed image, as the second test is not reached otherwise.
    if (m_host.IsImageChanged() && AskYesNo(QStringLiteral("A imagem atual foi alterada. Deseja salvar as alterações")))
        btnSaveClick();
    close();
}

void TfrmClarivo::OptionChosen(int tab, int height)
{
    // The viewer is arranged before close, because closeEvent then shows it with the chosen tab
    // already in place.
    m_host.AdjustLayoutOn();
    m_host.ShowImagePage();
    m_host.SetAdjustmentsTab(tab);
    m_host.SetAdjustmentsHeight(height);
    close();
}

void TfrmClarivo::closeEvent(QCloseEvent* event)
{
    // Placed here rather than in btnFecharClick so that the title bar's close button brings the
    // viewer back too.
    m_host.ShowViewer();
    TfrmPrincipal::closeEvent(event);
}
