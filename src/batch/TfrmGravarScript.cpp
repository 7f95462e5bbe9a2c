/*
 * Logs the adjustments made to an image while its window is open, then has the macro object save
 * them. The constructor attaches the window to the image as its recorder and tells the host, so
 * steps arrive through LogStep from that moment. Each way out, whether the stop button, closing or
 * destruction, goes through EndRecording, which undoes both registrations once.
 */
#include "batch/TfrmGravarScript.h"

#include "core/CentreOnScreen.h"
#include "batch/CLMacro.h"
#include "batch/MacroHost.h"
#include "core/AppError.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "imaging/CLNegImage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGravarScript::TfrmGravarScript(CLMacro& macro, MacroHost* host, QWidget* parent)
    : TfrmPrincipal(parent), m_macro(macro), m_host(host)
{
    setObjectName(QStringLiteral("frmGravarScript"));
    setWindowTitle(QStringLiteral("Gravar script"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    // Closing deletes the object, so it has to be created with new, and callers must not use their
    // pointer after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    SetPlacementEnabled(false);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    btnGravar = Named(new QPushButton(QStringLiteral("Iniciar Gravação"), this), "btnGravar");
    btnParar = Named(new QPushButton(QStringLiteral("Parar"), this), "btnParar");
    btnParar->setEnabled(false);
    top->addWidget(btnGravar);
    top->addWidget(btnParar);
    layout->addLayout(top);
    Label1 = Named(new QLabel(QStringLiteral("Status"), this), "Label1");
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Label1->setBuddy(Memo1);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    auto* bottom = new QHBoxLayout;
    btnSalvar = Named(new QPushButton(QStringLiteral("&Salvar"), this), "btnSalvar");
    btnSalvar->setEnabled(false);
    btnCancelar = Named(new QPushButton(QStringLiteral("&Cancelar"), this), "btnCancelar");
    bottom->addStretch(1);
    bottom->addWidget(btnSalvar);
    bottom->addWidget(btnCancelar);
    layout->addLayout(bottom);
    resize(260, 240);

    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnParar, &QPushButton::clicked, this, [this] { btnPararClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });

    // From now on every adjustment is logged, before "Iniciar Gravação" too.
    try {
        m_negImage = &m_macro.NegImage();
        m_negImage->SetRecorder(this);
    } catch (const AppError&) {
        // Without an image the window still opens, but no steps reach it; the null pointer makes
        // EndRecording skip the detaching.
        m_negImage = nullptr;
    }
    if (m_host)
        m_host->SetRecording(true);

    CentreOnScreen(this);
    show();
}

TfrmGravarScript::~TfrmGravarScript()
{
    // Covers destruction without a close event. After a normal close the recording has already
    // ended and this does nothing.
    EndRecording();
}

void TfrmGravarScript::LogStep(const QString& description)
{
    m_lastStep = description;
    Memo1->appendPlainText(description);
}

// Only switches the buttons, the host's tab and the window position, since the recorder is
// attached already. Without a host no question is asked.
void TfrmGravarScript::btnGravarClick()
{
    if (m_host && m_host->IsImageChanged()
        && !AskYesNo(QStringLiteral("Os ajustes já aplicados na imagem atual terão que ser descartados para que a "
                                    "gravação do script possa iniciar. Deseja prosseguir?")))
        return;
    btnGravar->setEnabled(false);
    btnParar->setEnabled(true);
    btnCancelar->setEnabled(false);
    if (m_host)
        m_host->SetAdjustmentsTab(tabComuns);
    move(3, 3);
}

void TfrmGravarScript::btnPararClick()
{
    // The macro is saved while the recorder is still attached; close() comes last because it ends
    // the recording and frees the window.
    m_macro.SaveNewMacro();
    if (m_host) {
        m_host->ShowImagePage();
        m_host->SetAdjustmentsTab(tabScripts);
    }
    hide();
    close();
}

void TfrmGravarScript::closeEvent(QCloseEvent* event)
{
    EndRecording();
    TfrmPrincipal::closeEvent(event);
}

void TfrmGravarScript::EndRecording()
{
    if (!m_recording)
        return;
    // Cleared first, so that a call made again from a slot or from the destructor returns at once.
    // The signal goes out last, when the image and the host have already been released.
    m_recording = false;
    if (m_negImage)
        m_negImage->SetRecorder(nullptr);
    if (m_host)
        m_host->SetRecording(false);
    emit RecordingEnded();
}
