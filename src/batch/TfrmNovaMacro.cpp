/*
 * Asks for the name and the description of a macro and leaves both in public edit fields for the
 * caller to read. The only rule applied while typing is the length limit on the description,
 * enforced on every text change.
 */
#include "batch/TfrmNovaMacro.h"

#include "core/CentreOnScreen.h"
#include "core/Help.h"
#include "core/Tags.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

TfrmNovaMacro::TfrmNovaMacro(QWidget* parent) : TfrmMatrizDialog(parent, 900)
{
    setObjectName(QStringLiteral("frmNovaMacro"));
    setWindowTitle(QStringLiteral("Nova macro"));
    SetPlacementEnabled(false);

    auto* layout = new QVBoxLayout(Body());
    Label1 = Named(new QLabel(QStringLiteral("Defina abaixo o nome do ajuste pré-definido e uma breve descrição. Todos os "
                                             "efeitos aplicados na Imagem atual serão salvos para que você possa utilizá-los "
                                             "rapidamente em uma outra imagem qualquer."),
                              Body()),
                   "Label1");
    Label1->setWordWrap(true);
    Label1->setFixedWidth(360);
    Label2 = Named(new QLabel(QStringLiteral("Nome do ajuste pré-definido"), Body()), "Label2");
    edtNomeMacro = Named(new QLineEdit(Body()), "edtNomeMacro");
    Label2->setBuddy(edtNomeMacro);
    Label3 = Named(new QLabel(QStringLiteral("Breve descrição"), Body()), "Label3");
    mmoDescricao = Named(new QPlainTextEdit(Body()), "mmoDescricao");
    mmoDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoDescricao->setFixedHeight(80);
    Label3->setBuddy(mmoDescricao);

    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(edtNomeMacro);
    layout->addWidget(Label3);
    layout->addWidget(mmoDescricao);

    connect(mmoDescricao, &QPlainTextEdit::textChanged, this, [this] { mmoDescricaoChange(); });
    setTabOrder(edtNomeMacro, mmoDescricao);
}

void TfrmNovaMacro::btnHelpClick()
{
    ShowHelpTopic(3);
}

void TfrmNovaMacro::FormShow()
{
    // Saved placement is switched off in the constructor, so the position is set here.
    CentreOnScreen(this);
    edtNomeMacro->setFocus();
}

// Cuts the text after the change has happened, so pasting is limited as well: of 300 characters
// pasted into an empty field the first 255 stay.
void TfrmNovaMacro::mmoDescricaoChange()
{
    const QString text = mmoDescricao->toPlainText();
    if (text.size() <= kMaxDescription)
        return;
    // setPlainText() emits textChanged itself and would call this method again; the blocker holds
    // the signals back until the method returns.
    const QSignalBlocker block(mmoDescricao);
    mmoDescricao->setPlainText(text.left(kMaxDescription));
    // Replacing the text puts the cursor at the start, where further typing would otherwise go.
    mmoDescricao->moveCursor(QTextCursor::End);
}
