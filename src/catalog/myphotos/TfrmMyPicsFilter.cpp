/*
 * Lets the user pick, build or delete saved photo filters and hands the chosen one back as text.
 * The constructor builds the tabs and loads SavedFilters; FormShow later turns them into rows of
 * ltbFiltros. Row n stands for entry n of SavedFilters, so the code finds a filter by its row
 * number and the two must keep the same order. The apply button, a double click or the third tab
 * sets ChosenFilter and ends the dialog with mrOk. Additions and removals stay in memory until
 * closeEvent writes the whole list to disk.
 */
#include "catalog/myphotos/TfrmMyPicsFilter.h"

#include "catalog/myphotos/MyPhotosList.h"
#include "catalog/myphotos/MyPicsFilterFile.h"
#include "core/Tags.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmMyPicsFilter::TfrmMyPicsFilter(QWidget* parent) : TfrmMatrizDialog(parent, 6300)
{
    setObjectName(QStringLiteral("frmMyPicsFilter"));
    setWindowTitle(QStringLiteral("Definir filtro para arquivos de imagens"));
    SetPlacementEnabled(false);

    auto* layout = new QVBoxLayout(Body());
    pgcFiltros = Named(new QTabWidget(Body()), "pgcFiltros");
    pgcFiltros->setDocumentMode(true);
    pgcFiltros->setFixedSize(520, 220);
    tbsUsar = Named(new QWidget(pgcFiltros), "tbsUsar", 2);
    tbsCriar = Named(new QWidget(pgcFiltros), "tbsCriar", 3);
    tbsRemover = Named(new QWidget(pgcFiltros), "tbsRemover", 4);
    pgcFiltros->addTab(tbsUsar, QStringLiteral("Usar um filtro já criado"));
    pgcFiltros->addTab(tbsCriar, QStringLiteral("Criar um novo filtro"));
    pgcFiltros->addTab(tbsRemover, QStringLiteral("Remover filtro"));
    layout->addWidget(pgcFiltros);

    auto* useLayout = new QVBoxLayout(tbsUsar);
    ltbFiltros = Named(new QListWidget(tbsUsar), "ltbFiltros");
    useLayout->addWidget(ltbFiltros);

    auto* create = new QGridLayout(tbsCriar);
    ckbCreated = Named(new QCheckBox(QStringLiteral("Filtrar pastas criadas entre as datas:"), tbsCriar), "ckbCreated", 5);
    dataI = Named(new QDateEdit(tbsCriar), "dataI");
    lbE = Named(new QLabel(QStringLiteral("e"), tbsCriar), "lbE", 6);
    dataF = Named(new QDateEdit(tbsCriar), "dataF");
    // The pickers show dates in the same locale short format that btnSalvarClick writes into a
    // filter, so the user sees what is stored.
    for (QDateEdit* picker : {dataI, dataF}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    }
    ckbContendo = Named(new QCheckBox(QStringLiteral("As pastas devem conter o seguinte texto em seu nome:"), tbsCriar),
                        "ckbContendo", 7);
    edtContendo = Named(new QLineEdit(tbsCriar), "edtContendo");
    create->addWidget(ckbCreated, 0, 0, 1, 3);
    create->addWidget(dataI, 1, 0);
    create->addWidget(lbE, 1, 1);
    create->addWidget(dataF, 1, 2);
    create->addWidget(ckbContendo, 2, 0, 1, 3);
    create->addWidget(edtContendo, 3, 0, 1, 3);
    create->setRowStretch(4, 1);

    btnSalvar->setText(QStringLiteral("&Aplicar"));
    SetTag(btnSalvar, 8);
    btnCancelar->hide();
    BitBtn1 = Named(new QPushButton(QStringLiteral("&Excluir selecionados (del)"), BottomPanel()), "BitBtn1", 9);
    // The cast needs the bottom panel's layout to be a QHBoxLayout; index 0 puts the delete button
    // ahead of the buttons already there.
    static_cast<QHBoxLayout*>(BottomPanel()->layout())->insertWidget(0, BitBtn1);

    // Drops every connection from this button to the dialog made before this point, so a click
    // runs only btnSalvarClick, which must set ChosenFilter before the dialog ends.
    disconnect(btnSalvar, nullptr, this, nullptr);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ltbFiltros, &QListWidget::itemDoubleClicked, this, [this] { btnSalvarClick(); });
    connect(ckbCreated, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(ckbContendo, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(pgcFiltros, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
    // The toggled signal comes only on a change, so the fields of the two unticked boxes have to
    // be disabled once by hand.
    UpdateEnabled();

    SavedFilters = ReadFilterList(FilterFilePath());
}

// An empty optional means the dialog ended without mrOk, and the caller should keep its filter. An
// optional holding an empty text is a real answer: use no filter.
std::optional<QString> TfrmMyPicsFilter::Execute(QWidget* parent)
{
    TfrmMyPicsFilter dialog(parent);
    if (dialog.ShowModal() != mrOk)
        return std::nullopt;
    return dialog.ChosenFilter;
}

void TfrmMyPicsFilter::FormShow()
{
    dataI->setDate(QDate::currentDate());
    dataF->setDate(QDate::currentDate());
    FillList();
}

// Rebuilds the rows in the order of SavedFilters. Sorting the widget would break the lookup by row
// number in btnSalvarClick and BitBtn1Click.
void TfrmMyPicsFilter::FillList()
{
    ltbFiltros->clear();
    for (const QString& filter : std::as_const(SavedFilters))
        ltbFiltros->addItem(DescribeFilter(filter));
}

void TfrmMyPicsFilter::UpdateEnabled()
{
    // The casts give the list one common element type; mixing QDateEdit and QLabel pointers would
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(dataI), static_cast<QWidget*>(lbE), static_cast<QWidget*>(dataF)})
        w->setEnabled(ckbCreated->isChecked());
    edtContendo->setEnabled(ckbContendo->isChecked());
}

// Applies the visible tab. On the first tab with no row selected, ChosenFilter keeps its initial
// empty text, so the dialog still ends with mrOk but with no filter.
void TfrmMyPicsFilter::btnSalvarClick()
{
    if (pgcFiltros->currentWidget() == tbsUsar) {
        const int row = ltbFiltros->currentRow();
        // A row can be current without being selected, and currentRow is -1 when there is none, so
        // both are tested before the index is used.
        if (row >= 0 && row < SavedFilters.size() && ltbFiltros->item(row)->isSelected())
            ChosenFilter = SavedFilters.at(row);
    } else if (pgcFiltros->currentWidget() == tbsCriar) {
        const QLocale locale;
        // The date part is built with an empty text part, and the typed text is appended
        // afterwards, which relies on the text being the last part of a filter. With only the text
        // box ticked, the text is appended to kEmptyFilter instead.
        QString filter = ckbCreated->isChecked()
                             ? JoinFilter(locale.toString(dataI->date(), QLocale::ShortFormat),
                                          locale.toString(dataF->date(), QLocale::ShortFormat), QString())
                             : kEmptyFilter;
        if (ckbContendo->isChecked())
            filter += edtContendo->text();
        // A filter without any criterion is not saved: ticking the text box but leaving its field
        // empty still gives kEmptyFilter. A new filter goes to the front of the list, and no row
        // is added because the dialog ends right after.
        if (filter != kEmptyFilter)
            SavedFilters.prepend(filter);
        ChosenFilter = filter;
    }
    SetModalResult(mrOk);
}

void TfrmMyPicsFilter::BitBtn1Click()
{
    const int row = ltbFiltros->currentRow();
    if (row < 0 || row >= SavedFilters.size() || !ltbFiltros->item(row)->isSelected())
        return;
    SavedFilters.removeAt(row);
    // takeItem hands ownership of the row to the caller, so it must be deleted here. It goes
    // together with the entry above to keep rows and entries in step.
    delete ltbFiltros->takeItem(row);
}

// Opening the third tab is itself the command: it clears the choice and ends the dialog at once.
// Changes to the other tabs do nothing here.
void TfrmMyPicsFilter::PageChanged()
{
    if (pgcFiltros->currentWidget() != tbsRemover)
        return;
    ChosenFilter.clear();
    SetModalResult(mrOk);
}

bool TfrmMyPicsFilter::FormKeyDown(QKeyEvent* event)
{
    // The focus test leaves the Delete key to edtContendo and the date fields while the user is
    // typing there.
    if (event->key() == Qt::Key_Delete && focusWidget() == ltbFiltros) {
        BitBtn1Click();
        return true;
    }
    return TfrmMatrizDialog::FormKeyDown(event);
}

// Saves whatever the modal result is, so rows deleted before leaving without a choice stay
// deleted. A failed write is reported, but the dialog closes all the same.
void TfrmMyPicsFilter::closeEvent(QCloseEvent* event)
{
    const WriteResult written = WriteFilterList(FilterFilePath(), SavedFilters);
    if (!written.ok)
        platform::showPlainMessage(written.error);
    TfrmMatrizDialog::closeEvent(event);
}
