/*
 * Shows the program's settings on three panels and stores them as they are changed, so there is
 * nothing to confirm or cancel. The constructor builds the panels, then StoreCurrentValues fills
 * them and writes the values in use back to the store; only then is a tree node chosen. After
 * that, check boxes write on a click and edit boxes when they lose focus, which eventFilter turns
 * into calls of the Exit methods. On closing, closeEvent copies part of the stored settings into
 * m_dm.SettingsCache for the running program. m_dm is held by reference and must outlive the
 * window.
 */
#include "viewer/TfrmConfig.h"

#include "core/AppError.h"
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "thumbnails/CLCache.h"
#include "viewer/TfrmFileExtensions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

QString ConfigText(int number, const char* defaultText)
{
    return GetText(QStringLiteral("700"), QString::number(number), QString::fromUtf8(defaultText));
}

QLabel* WrappedLabel(const char* text, QWidget* parent, const char* name, int tag)
{
    auto* label = Named(new QLabel(QString::fromUtf8(text), parent), name, tag);
    label->setWordWrap(true);
    return label;
}

// The text's integer, or nothing when it is not one.
std::optional<int> IntegerOf(const QString& text)
{
    // " 12 " gives 12 and "abc" gives nothing. Only AppError is taken to mean "not a number"; any
    // other exception passes on to the caller.
    try {
        return StrToIntText(text.trimmed());
    } catch (const AppError&) {
        return std::nullopt;
    }
}

bool BoolOf(const QString& text)
{
    // Text that StrToBoolText rejects counts as false, so an unreadable setting leaves its box
    // unticked instead of stopping the dialog.
    try {
        return StrToBoolText(text);
    } catch (const AppError&) {
        return false;
    }
}

} // namespace

TfrmConfig::TfrmConfig(TdtmPrincipal& dm, QWidget* parent) : TfrmPrincipal(parent, 700), m_dm(dm)
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Configurações"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    lbTitulo = Named(new QLabel(QStringLiteral("Configurações do Pictrova"), this), "lbTitulo", 14);
    QFont bold = lbTitulo->font();
    bold.setBold(true);
    lbTitulo->setFont(bold);
    layout->addWidget(lbTitulo);

    auto* middle = new QHBoxLayout;
    tvOpcoes = Named(new QTreeWidget(this), "tvOpcoes");
    tvOpcoes->setHeaderHidden(true);
    tvOpcoes->setMaximumWidth(200);
    pnPaginas = Named(new QStackedWidget(this), "pnPaginas");
    middle->addWidget(tvOpcoes);
    middle->addWidget(pnPaginas, 1);
    layout->addLayout(middle, 1);

    // Needs pnPaginas, the parent of all three panels, and must be done before StoreCurrentValues,
    // which writes into their controls.
    BuildExtensionsPanel();
    BuildGeneralPanel();
    BuildHistoryPanel();

    auto* bottom = new QHBoxLayout;
    btnSalvar = Named(new QPushButton(QStringLiteral("&Fechar"), this), "btnSalvar", 2);
    bottom->addStretch(1);
    bottom->addWidget(btnSalvar);
    layout->addLayout(bottom);

    // The three panels share one spot; the tree picks which one shows.
    const std::pair<int, const char*> nodes[] = {
        {20, "Extensões de arquivos"}, {21, "Configurações gerais"}, {22, "Histórico"}};
    // The tree owns the items. Their order has to match the panels array in SelectNode, since a
    // node is known only by its position.
    for (const auto& [number, text] : nodes)
        new QTreeWidgetItem(tvOpcoes, {ConfigText(number, text)});

    // When no item is current the index is -1, which SelectNode ignores.
    connect(tvOpcoes, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { SelectNode(tvOpcoes->indexOfTopLevelItem(item)); });
    connect(btnSalvar, &QPushButton::clicked, this, &QWidget::close);

    StoreCurrentValues();
    tvOpcoes->setCurrentItem(tvOpcoes->topLevelItem(0));
    tvOpcoes->expandItem(tvOpcoes->topLevelItem(0));
    // Shows the first panel even if item 0 was current already and setCurrentItem sent no signal.
    SelectNode(0);
}

void TfrmConfig::BuildExtensionsPanel()
{
    pnExtensoes = Named(new QWidget(pnPaginas), "pnExtensoes");
    auto* layout = new QVBoxLayout(pnExtensoes);
    layout->addWidget(WrappedLabel("Você pode definir o Pictrova como o software padrão para os principais formatos de "
                                   "imagens existentes. Para selecionar os formatos desejados, clique no botão abaixo:",
                                   pnExtensoes, "lbExtensoes", 3));
    btnExtensoes = Named(new QPushButton(QStringLiteral("Selecionar extensões de arquivos"), pnExtensoes),
                         "btnExtensoes", 4);
    layout->addWidget(btnExtensoes, 0, Qt::AlignLeft);
    layout->addStretch(1);
    pnPaginas->addWidget(pnExtensoes);
    connect(btnExtensoes, &QPushButton::clicked, this, [this] { TfrmFileExtensions::Execute(this); });
}

void TfrmConfig::BuildGeneralPanel()
{
    pnGeral = Named(new QWidget(pnPaginas), "pnGeral");
    auto* layout = new QVBoxLayout(pnGeral);
    ckbDicas = Named(new QCheckBox(QStringLiteral("Exibir dicas do Pictrova ao iniciar"), pnGeral), "ckbDicas", 5);
    ckSlide = Named(new QCheckBox(QStringLiteral("Exibir imagem em tela cheia ao dar um duplo clique em sua miniatura."),
                                  pnGeral),
                    "ckSlide", 6);
    layout->addWidget(ckbDicas);
    layout->addWidget(ckSlide);

    auto* cacheRow = new QHBoxLayout;
    edtCache = Named(new QLineEdit(pnGeral), "edtCache");
    edtCache->setMaximumWidth(80);
    cacheRow->addWidget(edtCache);
    cacheRow->addWidget(Named(new QLabel(QStringLiteral("Tamanho da cache de imagens (em MB)"), pnGeral), "lbCache", 7), 1);
    layout->addLayout(cacheRow);
    layout->addWidget(WrappedLabel("A cache de imagens serve para exibir as miniaturas das imagens e pastas mais "
                                   "rapidamente, uma vez já tendo sido visualizadas. Defina acima o tamanho máximo que a "
                                   "cache pode ocupar em seu HD.",
                                   pnGeral, "lbCacheExplicacao", 8));
    BitBtn1 = Named(new QPushButton(QStringLiteral("Ajustar a cache agora"), pnGeral), "BitBtn1", 9);
    layout->addWidget(BitBtn1, 0, Qt::AlignLeft);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(Named(new QLabel(QStringLiteral("Tamanho atual da cache em KB:"), pnGeral), "lbCacheAtual", 10));
    lbCacheSize = Named(new QLabel(pnGeral), "lbCacheSize");
    sizeRow->addWidget(lbCacheSize, 1);
    layout->addLayout(sizeRow);
    layout->addStretch(1);
    pnPaginas->addWidget(pnGeral);

    // setChecked does not send clicked, so filling the boxes from code stores nothing;
    // StoreCurrentValues therefore writes both settings itself.
    connect(ckbDicas, &QCheckBox::clicked, this,
            [](bool on) { WriteSysConfig(QStringLiteral("SHOW_TIPS"), BoolToText(on)); });
    connect(ckSlide, &QCheckBox::clicked, this,
            [](bool on) { WriteSysConfig(QStringLiteral("show_full_screen"), BoolToText(on)); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmConfig::BuildHistoryPanel()
{
    pnHistorico = Named(new QWidget(pnPaginas), "pnHistorico");
    auto* layout = new QVBoxLayout(pnHistorico);
    auto* group = Named(new QGroupBox(QStringLiteral("Histórico"), pnHistorico), "gbHistorico", 11);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(WrappedLabel("Quantidade de imagens de uma pasta que precisam ser visualizadas para que a pasta "
                                  "seja adicionada à lista do Histórico:",
                                  group, "lbHistoricoQtd", 12));
    edtHistoricoQtd = Named(new QLineEdit(group), "edtHistoricoQtd");
    edtHistoricoQtd->setMaximumWidth(80);
    inner->addWidget(edtHistoricoQtd);
    inner->addWidget(WrappedLabel("Máximo de itens armazenados no Histórico. Ao ser ultrapassado, as pastas mais antigas "
                                  "são excluídas para dar lugar as mais novas",
                                  group, "lbHistoricoMax", 13));
    edtHistoricoMax = Named(new QLineEdit(group), "edtHistoricoMax");
    edtHistoricoMax->setMaximumWidth(80);
    inner->addWidget(edtHistoricoMax);
    layout->addWidget(group);
    layout->addStretch(1);
    pnPaginas->addWidget(pnHistorico);
}

// Brings the store and the controls into line with the values in use when the dialog opens. The
// constructor calls it once, after the panels exist. Writes that fail with AppError are ignored
// here, so the dialog still opens when a setting cannot be stored.
void TfrmConfig::StoreCurrentValues()
{
    // The program's value is the data module's copy; a copy not read yet
    // (empty, or 0 for the history numbers) falls back to the stored setting.
    const SettingsCacheData& cache = m_dm.SettingsCache;
    // A copy "5" wins over a stored "4"; the store is read only when the copy is empty.
    auto current = [](const QString& copy, const char* key) {
        return copy.isEmpty() ? ReadSysConfig(QString::fromLatin1(key)) : copy;
    };
    // A copy of 15 gives "15". As 0 means not read yet, a real 0 cannot be told apart and the
    // stored number is taken instead.
    auto currentNumber = [](int copy, const char* key) {
        return copy != 0 ? QString::number(copy) : ReadSysConfig(QString::fromLatin1(key));
    };
    try {
        // show_hotkeys has no copy, so its empty text makes current read the store, and the same
        // text is written back. The pairs must all have one type, const char* with QString, for
        // the list to compile. The first write that throws AppError ends the loop and skips the
        // remaining keys.
        for (const auto& [key, copy] : {std::pair{"miniatures_columns", cache.miniatures_columns},
                                        std::pair{"generate_miniatures", cache.generate_miniatures},
                                        std::pair{"check_updates", cache.check_updates},
                                        std::pair{"show_hotkeys", QString()}})
            WriteSysConfig(QString::fromLatin1(key), current(copy, key));
    } catch (const AppError&) {
    }
    // Each visible control stores through its own handler.
    ckbDicas->setChecked(BoolOf(current(cache.SHOW_TIPS, "SHOW_TIPS")));
    ckSlide->setChecked(BoolOf(current(cache.show_full_screen, "show_full_screen")));
    try {
        WriteSysConfig(QStringLiteral("SHOW_TIPS"), BoolToText(ckbDicas->isChecked()));
        WriteSysConfig(QStringLiteral("show_full_screen"), BoolToText(ckSlide->isChecked()));
    } catch (const AppError&) {
    }
    edtCache->setText(ReadSysConfig(QStringLiteral("cache_size")));
    edtHistoricoQtd->setText(currentNumber(cache.history_qtd, "history_qtd"));
    edtHistoricoMax->setText(currentNumber(cache.history_max, "history_max"));
    // Tested first because edtCacheExit shows an error for text that is not an integer, and merely
    // opening the dialog should not raise one. The history handlers need no such test, as they put
    // in a fallback number instead.
    if (IntegerOf(edtCache->text()))
        edtCacheExit();
    edtHistoricoQtdExit();
    edtHistoricoMaxExit();
}

void TfrmConfig::Execute(TdtmPrincipal& dm, QWidget* parent)
{
    TfrmConfig dialog(dm, parent);
    // Nothing is returned: the handlers store the changes while the dialog is still open.
    dialog.ShowModal();
}

void TfrmConfig::SelectNode(int node)
{
    QWidget* panels[] = {pnExtensoes, pnGeral, pnHistorico};
    if (node < 0 || node > 2)
        return;
    pnPaginas->setCurrentWidget(panels[node]);
    // The size is read each time the general panel is chosen, not once when the dialog opens, so
    // later changes show up.
    if (node == 1)
        ShowCacheSize();
}

void TfrmConfig::ShowCacheSize()
{
    try {
        // The size is only information, so a failure leaves the label as it was and is not
        // reported.
        lbCacheSize->setText(QString::number(m_dm.Facade().Get<CLCache>().CacheSizeKB()));
    } catch (...) {
    }
}

void TfrmConfig::BitBtn1Click()
{
    try {
        CLCache& cache = m_dm.Facade().Get<CLCache>();
        // If saving the index throws AppError, trimming is skipped and the message shown. The size
        // is read again in that case too.
        cache.SaveIndex();
        cache.TrimCache();
    } catch (const AppError& error) {
        ShowError(error.text());
    }
    ShowCacheSize();
}

void TfrmConfig::edtCacheExit()
{
    // " 64 " ends up as "64" in the box and in the store; "abc" brings the message, and the store
    // keeps its old number.
    const std::optional<int> size = IntegerOf(edtCache->text());
    if (!size) {
        ShowError(QStringLiteral("O valor deve ser um número inteiro positivo."));
        return;
    }
    if (*size < 0)
        return;
    edtCache->setText(QString::number(*size));
    try {
        WriteSysConfig(QStringLiteral("cache_size"), edtCache->text());
    } catch (const AppError&) {
    }
}

void TfrmConfig::StoreHistoryNumber(QLineEdit* box, const char* key, int fallBack)
{
    // Text that is no integer is replaced, not refused: "abc" becomes 2 in edtHistoricoQtd and 20
    // in edtHistoricoMax, while " 7 " becomes 7. The box is rewritten first, so the user sees the
    // number that is stored.
    const int value = IntegerOf(box->text()).value_or(fallBack);
    box->setText(QString::number(value));
    try {
        WriteSysConfig(QString::fromLatin1(key), box->text());
    } catch (const AppError&) {
    }
}

void TfrmConfig::edtHistoricoQtdExit()
{
    StoreHistoryNumber(edtHistoricoQtd, "history_qtd", 2);
}

void TfrmConfig::edtHistoricoMaxExit()
{
    StoreHistoryNumber(edtHistoricoMax, "history_max", 20);
}

// The base window filters every event of the application, the boxes' focus
// changes included.
bool TfrmConfig::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes of other widgets arrive here too, so watched is compared with the three edit
    // boxes; this is how their values are stored without a save button.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtCache)
            edtCacheExit();
        else if (watched == edtHistoricoQtd)
            edtHistoricoQtdExit();
        else if (watched == edtHistoricoMax)
            edtHistoricoMaxExit();
    }
    // The event is passed on in every case. Returning true here instead would keep FocusOut from
    // the edit box and bypass the base window's own filter.
    return TfrmPrincipal::eventFilter(watched, event);
}

bool TfrmConfig::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // close brings closeEvent with it, which updates the cached settings; stored changes are
        // not taken back.
        close();
        return true;
    }
    return false;
}

void TfrmConfig::closeEvent(QCloseEvent* event)
{
    // The copies the viewer reads while it runs; the others wait for a restart.
    SettingsCacheData& cache = m_dm.SettingsCache;
    // Read from the store and not from the controls, because the handlers write there and some of
    // these settings have no control on the panels.
    cache.miniatures_columns = ReadSysConfig(QStringLiteral("miniatures_columns"));
    cache.SHOW_TIPS = ReadSysConfig(QStringLiteral("show_tips"));
    cache.check_updates = ReadSysConfig(QStringLiteral("check_updates"));
    cache.generate_miniatures = ReadSysConfig(QStringLiteral("generate_miniatures"));
    TfrmPrincipal::closeEvent(event);
}
