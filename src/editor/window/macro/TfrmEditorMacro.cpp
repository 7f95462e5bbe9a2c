/*
 * Controls the recording of a macro through the recorder owned by the area, while the user goes on
 * working in the document. The buttons' enabled states guide the order: start, stop, then save.
 * Every way of ending a recording goes through ChooseMoveTool first and StopRecording second, and
 * closeEvent does the same when the window is closed with a recording still on.
 */
#include "editor/window/macro/TfrmEditorMacro.h"

#include "core/CLLang.h"
#include "core/Tags.h"
#include "editor/CLayerArea.h"
#include "editor/window/macro/TfrmEditorMacroSave.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmEditorMacro::TfrmEditorMacro(CLayerArea& area, QWidget* parent) : QWidget(parent), m_area(area)
{
    setObjectName(QStringLiteral("frmEditorMacro"));
    setWindowTitle(QStringLiteral("Gravar macro"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    // The window must be created with new, and no pointer to it may be used after it has been
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);

    lbInfo = Named(new QLabel(QStringLiteral("Tudo o que você fizer na imagem enquanto a gravação estiver ligada será "
                                             "guardado na macro."),
                              this),
                   "lbInfo");
    lbInfo->setWordWrap(true);
    btnIniciar = Named(new QPushButton(QStringLiteral("Iniciar Gravação"), this), "btnIniciar");
    btnParar = Named(new QPushButton(QStringLiteral("Parar"), this), "btnParar");
    btnSalvar = Named(new QPushButton(QStringLiteral("&Salvar"), this), "btnSalvar");
    btnCancelar = Named(new QPushButton(QStringLiteral("&Cancelar"), this), "btnCancelar");
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    // Nothing is being recorded yet, so at first only starting and cancelling are possible.
    btnParar->setEnabled(false);
    btnSalvar->setEnabled(false);

    auto* recording = new QHBoxLayout;
    recording->addWidget(btnIniciar);
    recording->addWidget(btnParar);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(btnSalvar);
    closing->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbInfo);
    layout->addLayout(recording);
    layout->addLayout(closing);
    layout->addWidget(StatusBar);
    setFixedWidth(320);

    connect(btnIniciar, &QPushButton::clicked, this, [this] { btnIniciarClick(); });
    connect(btnParar, &QPushButton::clicked, this, [this] { btnPararClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
}

void TfrmEditorMacro::btnIniciarClick()
{
    m_area.Macro().StartRecording();
    btnIniciar->setEnabled(false);
    // Saving stays disabled until the recording is stopped, so the save dialog is not opened from
    // here halfway through one.
    btnSalvar->setEnabled(false);
    btnParar->setEnabled(true);
    StatusBar->showMessage(GetText(QStringLiteral("6000"), QStringLiteral("3001")));
}

void TfrmEditorMacro::btnPararClick()
{
    // The tool changes while the recorder is still on; swapping these two calls would put the
    // change outside the recording.
    ChooseMoveTool();
    m_area.Macro().StopRecording();
    btnIniciar->setEnabled(true);
    btnSalvar->setEnabled(true);
    btnParar->setEnabled(false);
    StatusBar->clearMessage();
}

void TfrmEditorMacro::btnCancelarClick()
{
    ChooseMoveTool();
    m_area.Macro().StopRecording();
    // The recorder is stopped before this, so closeEvent has no recording left to end.
    close();
}

void TfrmEditorMacro::btnSalvarClick()
{
    TfrmEditorMacroSave dialog(m_area, this);
    // The save dialog changes the tool as well; passing its signal on means that listeners need to
    // connect only to this window.
    connect(&dialog, &TfrmEditorMacroSave::moveToolChosen, this, &TfrmEditorMacro::moveToolChosen);
    dialog.exec();
    // The result of the dialog is not looked at: the window closes after a cancelled save too.
    close();
}

// However the window goes, recording stops with it: nothing else could stop it.
void TfrmEditorMacro::closeEvent(QCloseEvent* event)
{
    if (m_area.Macro().recording) {
        ChooseMoveTool();
        m_area.Macro().StopRecording();
    }
    event->accept();
}

void TfrmEditorMacro::ChooseMoveTool()
{
    // The tool is set before the signal, so a listener that asks the area already finds the move
    // tool.
    m_area.SetTool(EditorTool::MoveLayer);
    emit moveToolChosen();
}
