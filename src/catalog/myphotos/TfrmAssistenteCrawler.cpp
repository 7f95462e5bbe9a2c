/*
 * Runs the window in which the user sets what the image search covers and starts it. The
 * constructor builds two stacked pages and then fills them from the configuration file; after that
 * the controls hold the settings until WriteSettings gathers them up. The file is written when the
 * window closes and also just before the crawler is started as a separate process. Start creates
 * the window without an owner, and it deletes itself on closing.
 */
#include "catalog/myphotos/TfrmAssistenteCrawler.h"

#include "core/CentreOnScreen.h"
#include "catalog/myphotos/CatalogConfig.h"
#include "catalog/myphotos/CheckList.h"
#include "catalog/myphotos/MyPhotosTexts.h"
#include "core/ConfigStore.h"
#include "core/Messages.h"
#include "core/Tags.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent, const char* name, int tag)
{
    auto* label = Named(new QLabel(text, parent), name, tag);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmAssistenteCrawler::TfrmAssistenteCrawler(QWidget* parent) : TfrmMatrizDialog(parent, 6200)
{
    setObjectName(QStringLiteral("frmAssistenteCrawler"));
    setWindowTitle(QStringLiteral("Assistente de catalogação de imagens"));
    // Closing also destroys the object, so a pointer obtained from Start must not be used once the
    // window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    SetPlacementEnabled(false);

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildTopBand());
    pgcPaginas = Named(new QStackedWidget(Body()), "pgcPaginas");
    pgcPaginas->setFixedSize(590, 400);
    // Both pages take the stack as their parent, so it has to exist before they are built.
    tbsInicio = BuildFirstPage();
    tbsConfig = BuildSettingsPage();
    pgcPaginas->addWidget(tbsInicio);
    pgcPaginas->addWidget(tbsConfig);
    layout->addWidget(pgcPaginas);

    btnSalvar->setText(QStringLiteral("&Iniciar a catalogação"));
    SetTag(btnSalvar, 21);
    QFont bold = btnSalvar->font();
    bold.setBold(true);
    btnSalvar->setFont(bold);
    // Drops the connections the buttons already have to this dialog; otherwise a click would run
    // those as well as the handlers connected below.
    disconnect(btnSalvar, nullptr, this, nullptr);
    disconnect(btnCancelar, nullptr, this, nullptr);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    // Goes through close() and so through closeEvent, which means that cancelling saves the
    // settings too.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    // This button and BitBtn2 are created by the page builders, so these connections must stay
    // below those calls.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ShowSettingsPage(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Comes last because it writes into controls of both pages.
    ReadSettings();
}

QWidget* TfrmAssistenteCrawler::BuildTopBand()
{
    auto* band = Named(new QWidget(Body()), "pnTopo");
    // Without this the background role set next would not be painted, since a child widget
    // otherwise lets its parent's background show through.
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(band);
    auto* title = Named(new QLabel(QStringLiteral("Assistente de catalogação de imagens"), band), "lbTitulo", 2);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: blue"));
    layout->addWidget(title);
    layout->addWidget(wrappedLabel(QStringLiteral("A ferramenta de catalogação de imagens identifica as pastas de seu "
                                                  "computador que possuem arquivos de fotos e disponibiliza miniaturas do "
                                                  "conteúdo das pastas para facilitar o acesso."),
                                   band, "lbDescricao", 3));
    return band;
}

QWidget* TfrmAssistenteCrawler::BuildFirstPage()
{
    auto* page = Named(new QWidget(pgcPaginas), "tbsInicio");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(wrappedLabel(QStringLiteral("Após o término da catalogação, para visualizar as pastas onde foram "
                                                  "encontradas imagens em seu computador, acesse a guia \"Minhas Fotos\"."),
                                   page, "lbAposTermino", 4));
    auto* attention = Named(new QLabel(QStringLiteral("ATENÇÃO:"), page), "lbAtencao", 5);
    QFont bold = attention->font();
    bold.setBold(true);
    attention->setFont(bold);
    layout->addWidget(attention);
    layout->addWidget(wrappedLabel(QStringLiteral("Para alterar as configurações do Catalogador de imagens,  clique no "
                                                  "botão abaixo:"),
                                   page, "lbAlterar", 6));
    BitBtn1 = Named(new QPushButton(QStringLiteral("Configurações do catalogador"), page), "BitBtn1", 7);
    layout->addWidget(BitBtn1, 0, Qt::AlignLeft);
    auto* places = Named(new QGroupBox(QStringLiteral("Locais para pesquisa"), page), "gbLocais", 8);
    auto* placesLayout = new QVBoxLayout(places);
    ckbDrives = Named(new QListWidget(places), "ckbDrives");
    AddCheckItems(ckbDrives, DriveRoots());
    placesLayout->addWidget(ckbDrives);
    layout->addWidget(places, 1);
    layout->addWidget(wrappedLabel(QStringLiteral("Para iniciar a catalocação, clique no botão abaixo:"), page,
                                   "lbIniciar", 9));
    // Presses handled by a child, such as the button, do not reach the page, so eventFilter gets
    // only the rest.
    page->installEventFilter(this);
    return page;
}

QWidget* TfrmAssistenteCrawler::BuildSettingsPage()
{
    auto* page = Named(new QWidget(pgcPaginas), "tbsConfig");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(wrappedLabel(QStringLiteral("Para que uma pasta seja identificada como uma pasta de imagens, você "
                                                  "deve definir os critérios abaixo:"),
                                   page, "lbCriterios", 10));
    auto* sizes = new QGridLayout;
    edtQtd = Named(new QLineEdit(page), "edtQtd");
    edtTamanho = Named(new QLineEdit(page), "edtTamanho");
    for (QLineEdit* edit : {edtQtd, edtTamanho})
        edit->setFixedWidth(50);
    sizes->addWidget(edtQtd, 0, 0);
    sizes->addWidget(Named(new QLabel(QStringLiteral("é a quantidade mínima de arquivos que uma pasta de imagens deve ter"),
                                      page), "lbQtd", 11), 0, 1);
    sizes->addWidget(edtTamanho, 1, 0);
    sizes->addWidget(Named(new QLabel(QStringLiteral("KB é o tamanho mínimo que cada arquivo de imagem deve possuir"),
                                      page), "lbTamanho", 12), 1, 1);
    layout->addLayout(sizes);

    auto* groups = new QHBoxLayout;
    auto* types = Named(new QGroupBox(QStringLiteral("Tipos de imagens aceitas"), page), "gbTipos", 13);
    auto* typesLayout = new QVBoxLayout(types);
    ckbFileTypes = Named(new QListWidget(types), "ckbFileTypes");
    AddCheckItems(ckbFileTypes, {QStringLiteral("JPG / JPEG"), QStringLiteral("GIF"), QStringLiteral("BMP"),
                                 QStringLiteral("WMF")});
    typesLayout->addWidget(ckbFileTypes);
    auto* discard = Named(new QGroupBox(QStringLiteral("Não pesquisar pastas que contenham..."), page), "gbDescartar", 14);
    auto* discardLayout = new QVBoxLayout(discard);
    mmoDiscard = Named(new QPlainTextEdit(discard), "mmoDiscard");
    discardLayout->addWidget(mmoDiscard);
    groups->addWidget(types, 1);
    groups->addWidget(discard, 2);
    layout->addLayout(groups, 1);

    ckbOcioso = Named(new QCheckBox(QStringLiteral("Processar apenas quando o computador estiver ocioso (para o Windows não "
                                                   "ficar mais lento)"),
                                    page),
                      "ckbOcioso", 15);
    layout->addWidget(ckbOcioso);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Restaurar configuração padrão"), page), "BitBtn2", 16);
    BitBtn2->setToolTip(QStringLiteral("Restaura as configurações originais do Catalogador"));
    layout->addWidget(BitBtn2, 0, Qt::AlignLeft);
    return page;
}

TfrmAssistenteCrawler* TfrmAssistenteCrawler::Start(bool settingsPage)
{
    // Created without a parent and shown without waiting, so the caller goes on while the window
    // is open.
    auto* wizard = new TfrmAssistenteCrawler;
    if (settingsPage)
        wizard->ShowSettingsPage();
    wizard->show();
    CentreOnScreen(wizard);
    wizard->raise();
    wizard->activateWindow();
    return wizard;
}

void TfrmAssistenteCrawler::ReadSettings()
{
    // A missing or unreadable file gives an empty list, and value() then returns empty strings:
    // the number fields stay empty, no box is ticked and the default exclusions are filled in.
    const QStringList lines = ReadCatalogConfigLines();
    edtQtd->setText(lines.value(0));
    edtTamanho->setText(lines.value(1));
    // Kept in a member so that WriteSettings can put it back; otherwise each save would erase the
    // line.
    SearchFolder = lines.value(2).trimmed();
    TickOccurring(ckbDrives, lines.value(3));
    TickOccurring(ckbFileTypes, lines.value(4));
    // Undoes JoinItems: " /proc/; /sys/" loses its leading blank and becomes the memo lines
    // "/proc/" and "/sys/". Without the trimming, the first item would keep that blank and gain
    // another with each save.
    mmoDiscard->setPlainText(lines.value(5).trimmed().replace(QStringLiteral("; "), QStringLiteral("\n")));
    ckbOcioso->setChecked(lines.value(6) == QLatin1String("1"));
    // Empty exclusions count as not set, so a memo saved empty shows the defaults again the next
    // time.
    if (mmoDiscard->toPlainText().trimmed().isEmpty())
        SetDefaultExclusions();
}

void TfrmAssistenteCrawler::ShowSettingsPage()
{
    pgcPaginas->setCurrentWidget(tbsConfig);
}

void TfrmAssistenteCrawler::SetDefaultExclusions()
{
    mmoDiscard->setPlainText(DefaultExclusions().join(QLatin1Char('\n')));
}

void TfrmAssistenteCrawler::BitBtn2Click()
{
    if (!AskYesNo(MyPhotosText(6201, QStringLiteral("Deseja restaurar as configurações originais do catalogador de "
                                                    "imagens?"))))
        return;
    // From here on only the controls change; the file gets the new values when the window closes
    // or the search is started.
    SetDefaultExclusions();
    TickAll(ckbDrives);
    edtQtd->setText(QStringLiteral("3"));
    edtTamanho->setText(QStringLiteral("20"));
}

bool TfrmAssistenteCrawler::WriteSettings() const
{
    CatalogConfig config;
    config.minCount = edtQtd->text();
    config.minSizeKB = edtTamanho->text();
    config.searchFolder = SearchFolder;
    config.drives = TickedTexts(ckbDrives);
    config.types = TickedTexts(ckbFileTypes);
    // An empty memo still gives one empty item, which JoinItems turns into "; " and then into a
    // single blank; ReadSettings trims that and sees an empty line.
    config.exclusions = mmoDiscard->toPlainText().split(QLatin1Char('\n'));
    config.idle = ckbOcioso->isChecked();
    return WriteCatalogConfig(config);
}

void TfrmAssistenteCrawler::btnSalvarClick()
{
    ShowInfo(MyPhotosText(6202, QStringLiteral("A catalogação vai começar. Você pode continuar utilizando o Pictrova "
                                               "normalmente durante este processo. O processamento pode durar alguns "
                                               "minutos. Ao final, uma mensagem de conclusão será exibida.")));
    // Has to come before the crawler is started, because the crawler takes its settings from this
    // file.
    WriteSettings();
    // Started from the program folder and not waited for; its result is not looked at.
    QProcess::startDetached(ProgramFolder() + QStringLiteral("pictrova_crawler"), {QStringLiteral("run")});
    // Leads to closeEvent, which writes the same values once more before the window is deleted.
    close();
}

void TfrmAssistenteCrawler::closeEvent(QCloseEvent* event)
{
    // Done here so that the title bar's close button saves the settings just as the dialog's own
    // buttons do.
    WriteSettings();
    TfrmMatrizDialog::closeEvent(event);
}

bool TfrmAssistenteCrawler::eventFilter(QObject* watched, QEvent* event)
{
    // A click on an empty spot of the first page opens the settings page.
    if (watched == tbsInicio && event->type() == QEvent::MouseButtonPress) {
        ShowSettingsPage();
        // True ends the press here, so the page does not handle it further; whatever does not
        // match goes on to the base class.
        return true;
    }
    return TfrmMatrizDialog::eventFilter(watched, event);
}
