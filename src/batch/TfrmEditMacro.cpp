/*
 * Builds a grid for editing a macro text and turns it back into text. The constructor must come
 * first, since it creates the cell items that all later writes go into. FillLabels then sets the
 * titles, labels and starting values, LoadValues overwrites the value column, and StoreValues
 * reads whatever the user left there. Values pass through unchanged except in the black and white
 * row, where a translated word stands for the stored digit.
 */
#include "batch/TfrmEditMacro.h"

#include "core/AppError.h"
#include "core/CLLang.h"
#include "core/Help.h"
#include "core/Tags.h"
#include "core/TextCodec.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The key of a text in group 6000, with the UTF-8 wording handed to GetText as its default.
struct RowLabel {
    const char* number;
    const char* text;
};

// Rows 1-18 (the text number 1109 is not used).
const RowLabel kLabels[] = {
    {"1103", "Brilho"},
    {"1104", "Contraste"},
    {"1105", "Saturação"},
    {"1106", "Desembaçar"},
    {"1107", "Embaçar"},
    {"1108", "Borrar"},
    {"1110", "Preto e Branco"},
    {"1112", "Variação de cor - Verde"},
    {"1113", "Variação de cor - Magenta"},
    {"1114", "Variação de cor - Amarelo"},
    {"1115", "Variação de cor - Azul"},
    {"1116", "Variação de cor - Ciano"},
    {"1117", "Variação de cor - Vermelho"},
    {"1118", "Variação de cor - Preto"},
    {"1119", "Variação de cor - Branco"},
    {"1120", "Tamanho - Altura máxima"},
    {"1121", "Tamanho - Largura máxima"},
    {"1122", "Descrição da Macro"},
};

// The keys are plain digits, so Latin-1 is enough for them. The defaults carry accents and must be
// decoded as UTF-8, or "Saturação" would come out garbled.
QString text6000(const char* number, const char* defaultText)
{
    return GetText(QStringLiteral("6000"), QString::fromLatin1(number), QString::fromUtf8(defaultText));
}

// LoadValues shows these words and StoreValues compares against textNao(), so both must use the
// same source for a stored "0" to come back as "0".
QString textSim() { return text6000("1124", "sim"); }
QString textNao() { return text6000("1123", "não"); }

// The label "1110" is the seventh entry of kLabels. Adding or removing an entry before it means
// changing this number too.
constexpr int kBlackAndWhiteRow = 7;

} // namespace

TfrmEditMacro::TfrmEditMacro(QWidget* parent) : TfrmMatrizDialog(parent, 1100)
{
    setObjectName(QStringLiteral("frmEditMacro"));
    setWindowTitle(QStringLiteral("Editar macro"));
    SetPlacementEnabled(false);

    auto* layout = new QVBoxLayout(Body());
    auto* nameLine = new QHBoxLayout;
    Label1 = Named(new QLabel(QStringLiteral("Nome:"), Body()), "Label1");
    lbMacro = Named(new QLabel(Body()), "lbMacro");
    lbMacro->setStyleSheet(QStringLiteral("color: navy;"));
    nameLine->addWidget(Label1);
    nameLine->addWidget(lbMacro, 1);
    layout->addLayout(nameLine);

    strMacro = Named(new QTableWidget(kRows, 2, Body()), "strMacro");
    strMacro->verticalHeader()->hide();
    strMacro->verticalHeader()->setMinimumSectionSize(16);
    strMacro->verticalHeader()->setDefaultSectionSize(16);
    strMacro->horizontalHeader()->setDefaultSectionSize(160);
    strMacro->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    strMacro->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Row 0 is the fixed title row: kept in the grid, shown by the header.
    strMacro->setRowHidden(0, true);
    // Every cell gets its item here because SetCell uses the item without a null check.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            // Leaving out the editable flag keeps titles and labels read-only, although the grid
            // accepts all edit triggers.
            if (row == 0 || column == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            strMacro->setItem(row, column, item);
        }
    // This creates the header items. Without it horizontalHeaderItem() would return null when
    // SetCell writes a title.
    strMacro->setHorizontalHeaderLabels({QString(), QString()});
    // Two columns of 160 and 18 visible rows of 16 give 320 by 288 pixels, plus the header height
    // and 4 pixels each way.
    strMacro->setFixedSize(2 * 160 + 4, (kRows - 1) * 16 + strMacro->horizontalHeader()->sizeHint().height() + 4);
    layout->addWidget(strMacro);
}

void TfrmEditMacro::btnHelpClick()
{
    ShowHelpTopic(3);
}

QString TfrmEditMacro::Cell(int column, int row) const
{
    const QTableWidgetItem* item = strMacro->item(row, column);
    return item ? item->text() : QString();
}

// Row 0 is hidden, so its text is also copied to the visible header.
void TfrmEditMacro::SetCell(int column, int row, const QString& text)
{
    strMacro->item(row, column)->setText(text);
    if (row == 0)
        strMacro->horizontalHeaderItem(column)->setText(text);
}

void TfrmEditMacro::FillLabels()
{
    SetCell(0, 0, text6000("1101", "CONFIGURAÇÕES"));
    SetCell(1, 0, text6000("1102", "VALORES"));
    int row = 1;
    // The entries fill rows 1 to 18 in order, so the table must not hold more than kRows - 1 of
    // them.
    for (const RowLabel& label : kLabels)
        SetCell(0, row++, text6000(label.number, label.text));
    SetCell(1, kBlackAndWhiteRow, text6000("1111", "Não"));
    SetCell(1, kRows - 1, QStringLiteral("0"));
}

void TfrmEditMacro::LoadValues(const QString& macroText)
{
    const QStringList lines = SplitLines(macroText);
    // Checked before the first cell is written, so a text that is too short leaves the grid as it
    // was. Lines after the eighteenth are ignored.
    if (lines.size() < kRows - 1)
        throw AppError(QStringLiteral("O ajuste pré-definido está incompleto: tem %1 linhas de %2.")
                           .arg(lines.size())
                           .arg(kRows - 1));
    for (int row = 1; row < kRows; ++row) {
        const QString& line = lines.at(row - 1);
        // Only a line that is exactly "0" shows the negative word; "1", "00" and an empty line all
        // show the positive one.
        if (row == kBlackAndWhiteRow)
            SetCell(1, row, line.toLower() != QLatin1String("0") ? textSim() : textNao());
        else
            SetCell(1, row, line);
    }
}

QString TfrmEditMacro::StoreValues() const
{
    QString text;
    for (int row = 1; row < kRows; ++row) {
        QString value = Cell(1, row);
        // Case is ignored, so "Não" and "não" both give "0". Anything else, even a blank cell,
        // gives "1", so a loaded "5" is stored as "1".
        if (row == kBlackAndWhiteRow)
            value = value.compare(textNao(), Qt::CaseInsensitive) == 0 ? QStringLiteral("0") : QStringLiteral("1");
        text += value + QStringLiteral("\r\n");
    }
    return text;
}
