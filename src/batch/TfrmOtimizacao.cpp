/*
 * Recompresses a list of image files by opening them one after another in the viewer, which saves
 * each file as it leaves it. The dialog stores the chosen quality, save mode and prefix in the
 * configuration first, because the viewer takes them from there. A progress window can ask for a
 * stop through a flag that the loop checks between files. Closing is refused until one of the
 * dialog's own close buttons sets m_closeAllowed.
 */
#include "batch/TfrmOtimizacao.h"

#include "batch/BasketHost.h"
#include "batch/BatchTexts.h"
#include "batch/ProgressWindows.h"
#include "batch/TfrmProgress.h"
#include "core/ConfigStore.h"
#include "core/FileHelpers.h"
#include "core/FormatText.h"
#include "core/Messages.h"
#include "core/Tags.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "0.#," : thousands separators, at most one decimal.
QString OneDecimal(double value)
{
    const double rounded = std::round(value * 10.0) / 10.0;
    // Tests the rounded value, not the original: 1999.96 becomes 2000.0 and is shown without a
    // decimal, while 1234.56 becomes 1234.6 and keeps one.
    const bool whole = std::fmod(rounded, 1.0) == 0.0;
    return QLocale().toString(rounded, 'f', whole ? 0 : 1);
}

// The parent owns the label; the caller only has to place it in a layout.
QLabel* Band(QWidget* parent, const char* name, int tag, const QString& caption, const char* colour)
{
    auto* band = Named(new QLabel(caption, parent), name, tag);
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(QStringLiteral("background: %1; color: white; padding: 1px").arg(QLatin1String(colour)));
    return band;
}

} // namespace

TfrmOtimizacao::TfrmOtimizacao(const QStringList& files, BasketHost* host, QWidget* parent)
    : TfrmMatrizDialog(parent, 1800), m_files(files), m_host(host)
{
    setObjectName(QStringLiteral("frmOtimizacao"));
    setWindowTitle(QStringLiteral("frmOtimizacao"));
    setWindowModality(Qt::ApplicationModal);
    // The controls have to exist before the total and the stored settings are written into them.
    BuildControls();
    lbMemoriaAntes->setText(TotalOfFiles());
    ReadSettings();
}

void TfrmOtimizacao::BuildControls()
{
    btnSalvar->setText(QStringLiteral("&Otimizar"));
    SetTag(btnSalvar, 20);
    SetTag(btnCancelar, 21);
    // Drops the connections the base dialog made from these buttons to this object, so that only
    // the handlers connected below run.
    btnSalvar->disconnect(this);
    btnCancelar->disconnect(this);
    btnFechar = Named(new QPushButton(QStringLiteral("&Fechar"), BottomPanel()), "btnFechar", 22);
    btnFechar->hide();
    // The cast is unchecked and relies on the bottom panel using a QHBoxLayout.
    static_cast<QHBoxLayout*>(BottomPanel()->layout())->insertWidget(3, btnFechar);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    for (QPushButton* button : {btnCancelar, btnFechar})
        connect(button, &QPushButton::clicked, this, [this] { CloseAllowed(); });

    auto* body = new QVBoxLayout(Body());
    Label1 = Named(new QLabel(QStringLiteral("A otimização dos arquivos irá diminuir o espaço em disco ocupado por cada arquivo "
                                             "da lista de seleção, de acordo com o percentual de qualidade desejado."),
                              Body()),
                   "Label1", 2);
    Label1->setWordWrap(true);
    Label1->setFixedWidth(380);
    body->addWidget(Label1);

    Label8 = Named(new QLabel(QStringLiteral("Qualidade da imagem"), Body()), "Label8", 3);
    body->addWidget(Label8);
    trQualidade = Named(new QSlider(Qt::Horizontal, Body()), "trQualidade");
    // 21 positions, each worth 5 points of quality, cover 0 to 100.
    trQualidade->setRange(0, 20);
    trQualidade->setPageStep(1);
    trQualidade->setTickPosition(QSlider::TicksBelow);
    body->addWidget(trQualidade);
    auto* bands = new QHBoxLayout;
    bands->setSpacing(0);
    bands->addWidget(Band(Body(), "lbRuim", 4, QStringLiteral("ruim"), "#c0392b"));
    bands->addWidget(Band(Body(), "lbRegular", 5, QStringLiteral("regular"), "#d68910"));
    bands->addWidget(Band(Body(), "lbBoa", 6, QStringLiteral("boa"), "#2e86c1"));
    bands->addWidget(Band(Body(), "lbOtima", 7, QStringLiteral("ótima"), "#1e8449"));
    body->addLayout(bands);
    auto* ends = new QHBoxLayout;
    ends->addWidget(Named(new QLabel(QStringLiteral("Arquivo menor"), Body()), "lbMenor", 8));
    ends->addStretch(1);
    ends->addWidget(Named(new QLabel(QStringLiteral("Arquivo maior"), Body()), "lbMaior", 9));
    body->addLayout(ends);
    lbQualidade = Named(new QLabel(QStringLiteral("Qualidade definida:"), Body()), "lbQualidade", 10);
    body->addWidget(lbQualidade);

    rdbSobrepor = Named(new QRadioButton(QStringLiteral("Sobrepor os arquivos existentes"), Body()), "rdbSobrepor", 11);
    body->addWidget(rdbSobrepor);
    auto* copy = new QHBoxLayout;
    rdbCopia = Named(new QRadioButton(QStringLiteral("Criar cópias utilizando o prefixo ao lado:"), Body()), "rdbCopia", 12);
    edtPrefixo = Named(new QLineEdit(Body()), "edtPrefixo");
    copy->addWidget(rdbCopia);
    copy->addWidget(edtPrefixo);
    body->addLayout(copy);
    // The default that stays when ReadSettings finds no usable save option.
    rdbSobrepor->setChecked(true);

    auto* sizes = new QGridLayout;
    Label10 = Named(new QLabel(QStringLiteral("Total de memória ocupada antes da otimização:"), Body()), "Label10", 13);
    lbMemoriaAntes = Named(new QLabel(Body()), "lbMemoriaAntes");
    Label12 = Named(new QLabel(QStringLiteral("Total de memória ocupada depois da otimização:"), Body()), "Label12", 14);
    lbMemoriaDepois = Named(new QLabel(Body()), "lbMemoriaDepois");
    sizes->addWidget(Label10, 0, 0);
    sizes->addWidget(lbMemoriaAntes, 0, 1);
    sizes->addWidget(Label12, 1, 0);
    sizes->addWidget(lbMemoriaDepois, 1, 1);
    body->addLayout(sizes);

    connect(trQualidade, &QSlider::valueChanged, this, [this] { trQualidadeChange(); });
}

void TfrmOtimizacao::ReadSettings()
{
    bool ok = false;
    const int option = ReadSysConfig(QStringLiteral("save_option")).trimmed().toInt(&ok);
    // Stored 0 selects copies, 1 and 2 both select overwriting, and an unreadable or other value
    // keeps the default.
    if (ok && option == 0)
        rdbCopia->setChecked(true);
    else if (ok && (option == 1 || option == 2))
        rdbSobrepor->setChecked(true);
    const int quality = ReadSysConfig(QStringLiteral("save_quality")).trimmed().toInt(&ok);
    // The inverse of Quality() in whole numbers: 85 * 2 / 10 gives position 17, which is 85 again.
    // A stored 87 also gives 17 and so shows as 85. The slider limits values outside its range.
    if (ok)
        trQualidade->setValue(quality * 2 / 10);
    // Called directly because the slider signals only real changes; a stored 0 would leave it at
    // its starting position and the caption without a number.
    trQualidadeChange();
    edtPrefixo->setText(ReadSysConfig(QStringLiteral("save_prefix")));
}

int TfrmOtimizacao::Quality() const
{
    return trQualidade->value() * 5;
}

void TfrmOtimizacao::trQualidadeChange()
{
    lbQualidade->setText(FormatText(BatchText(1804), {QString::number(Quality())}));
}

// Uses decimal units: 2345678 bytes give 2345.7 for Kb and 2.3 for Mb, before the locale's
// separators are applied.
QString TfrmOtimizacao::TotalSizeText(int64_t bytes)
{
    return OneDecimal(bytes / 1000.0) + QStringLiteral("Kb ± ") + OneDecimal(bytes / 1000000.0) + QStringLiteral("Mb");
}

// Asks for the file sizes again on every call, so the same method serves for the totals before and
// after. The 64-bit sum has room for lists larger than 2 GB.
QString TfrmOtimizacao::TotalOfFiles() const
{
    int64_t total = 0;
    for (const QString& file : m_files)
        total += FileSizeOf(file);
    return TotalSizeText(total);
}

// Runs the whole batch inside the click handler. If the user declines or there is no host, only
// the total at the end is refreshed.
void TfrmOtimizacao::btnSalvarClick()
{
    if (AskYesNo(BatchText(1801)) && m_host) {
        TfrmProgress& progress = frmProgress();
        progress.StartProgress(static_cast<int>(m_files.size()), BatchText(1802));
        m_stopRequested = false;
        // The progress window keeps the handler and may call it after this dialog is gone; the
        // guarded pointer is null by then.
        QPointer<TfrmOtimizacao> self(this);
        progress.SetStopHandler([self] {
            if (self)
                self->m_stopRequested = true;
        });
        // Written before the first file is opened, since the viewer's saves depend on them. Only 2
        // and 0 are written, and ReadSettings understands both.
        WriteSysConfig(QStringLiteral("save_option"), rdbSobrepor->isChecked() ? QStringLiteral("2") : QStringLiteral("0"));
        WriteSysConfig(QStringLiteral("save_quality"), QString::number(Quality()));
        WriteSysConfig(QStringLiteral("save_prefix"), edtPrefixo->text());
        bool stopped = false;
        for (const QString& file : m_files) {
            try {
                // The viewer first saves the file it leaves, with the settings above.
                m_host->OpenImageFile(file, false);
            } catch (...) {
            }
            progress.StepProgress(1, QFileInfo(file).fileName());
            // The loop blocks the event loop, so a click on the stop button is only delivered
            // here.
            QApplication::processEvents();
            // The handler just sets the flag; the question is asked here, between two files.
            // Answering no clears the flag, so that the loop goes on and a later request is
            // noticed.
            if (m_stopRequested) {
                if (AskYesNo(BatchText(1803))) {
                    stopped = true;
                    break;
                }
                m_stopRequested = false;
            }
        }
        if (!stopped) {
            try {
                // No further file is opened after the last one, so it needs its own save. The
                // changed mark is cleared only if that save did not throw, and a stopped run skips
                // both.
                m_host->SaveUnattended();
                m_host->SetImageChanged(false);
            } catch (...) {
            }
        }
        progress.FinishProgress();
        // After a full run only the close button is left to use; after a stop the buttons stay
        // enabled, so the run can be started again.
        if (!stopped) {
            btnFechar->show();
            btnSalvar->setEnabled(false);
            btnCancelar->setEnabled(false);
        }
    }
    lbMemoriaDepois->setText(TotalOfFiles());
}

// Serves both the cancel and the close button, so the modal result is mrCancel even after a
// completed run. The flag is set first, so that a close event following from the result is let
// through.
void TfrmOtimizacao::CloseAllowed()
{
    m_closeAllowed = true;
    if (m_host)
        m_host->RefreshFileList();
    SetModalResult(mrCancel);
}

void TfrmOtimizacao::closeEvent(QCloseEvent* event)
{
    // Refuses other ways of closing, such as the title bar button, which would skip the refresh of
    // the host's file list.
    if (!m_closeAllowed) {
        event->ignore();
        return;
    }
    TfrmMatrizDialog::closeEvent(event);
}
