#pragma once
// "Editar macro": the 18 values of a macro file in a two-column grid with
// readable labels, typed over freely (nothing is validated; a bad value only
// fails when the macro is replayed). Row 0 holds the column titles (shown as
// the grid's resizable header), column 0 the labels; row r >= 1 holds file
// line r - 1, and row 7 (black and white) shows "sim" or "não".
#include "core/TfrmMatrizDialog.h"

#include <QString>

class QLabel;
class QTableWidget;

class TfrmEditMacro : public TfrmMatrizDialog {
    Q_OBJECT
public:
    explicit TfrmEditMacro(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "Nome:"
    QLabel* lbMacro = nullptr; // the macro's file name
    QTableWidget* strMacro = nullptr;

    static constexpr int kRows = 19;

    // The label column, the header row and the initial values of rows 7
    // ("Não") and 18 ("0").
    void FillLabels();
    // Fills the value column from the file's text; throws AppError when it
    // has fewer than 18 lines.
    void LoadValues(const QString& macroText);
    // The 18 lines of the macro file, each ended by CR LF.
    QString StoreValues() const;

    // The grid cell (column, row), row 0 being the header row.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);

protected:
    void btnHelpClick() override;
};
