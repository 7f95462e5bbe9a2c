#pragma once
// The filter dialog of the "Minhas Fotos" page (modal): choose a saved
// filter, create a new one from a date range and/or a text, or remove the
// filter in force. The saved filters are read from "myPicsFilters.txt" when
// the dialog is created and written back when it closes.
#include "core/TfrmMatrizDialog.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

class TfrmMyPicsFilter : public TfrmMatrizDialog {
    Q_OBJECT
public:
    explicit TfrmMyPicsFilter(QWidget* parent = nullptr);

    // Shows the dialog; the chosen filter when it closed with OK (empty for
    // "no filter"), else nothing.
    static std::optional<QString> Execute(QWidget* parent = nullptr);

    QTabWidget* pgcFiltros = nullptr;
    QWidget* tbsUsar = nullptr;
    QWidget* tbsCriar = nullptr;
    QWidget* tbsRemover = nullptr;
    QListWidget* ltbFiltros = nullptr;
    QCheckBox* ckbCreated = nullptr;
    QDateEdit* dataI = nullptr;
    QLabel* lbE = nullptr;
    QDateEdit* dataF = nullptr;
    QCheckBox* ckbContendo = nullptr;
    QLineEdit* edtContendo = nullptr;
    QPushButton* BitBtn1 = nullptr;

    QStringList SavedFilters;
    QString ChosenFilter;

    void btnSalvarClick();
    void BitBtn1Click();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PageChanged();
    void UpdateEnabled();
    void FillList();
};
