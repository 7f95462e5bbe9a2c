#pragma once
// "Gravar script": opened by "Gravar ajustes", it lists every adjustment
// applied to the viewer's image while it is open (it is CLNegImage's
// recorder) and its "Parar" saves the image's adjustment state as a new macro
// through "Nova macro". The window shows itself when created, stays on top,
// and frees itself when closed; closing in any way ends the recording.
#include "core/TfrmPrincipal.h"
#include "imaging/NegImageHosts.h"

#include <QString>

class CLMacro;
class CLNegImage;
class MacroHost;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmGravarScript : public TfrmPrincipal, public NegImageRecorder {
    Q_OBJECT
public:
    // host may be nullptr (no viewer: nothing to switch, no changed mark).
    TfrmGravarScript(CLMacro& macro, MacroHost* host, QWidget* parent = nullptr);
    ~TfrmGravarScript() override;

    QPushButton* btnGravar = nullptr;   // "Iniciar Gravação"
    QPushButton* btnParar = nullptr;    // "Parar"
    QLabel* Label1 = nullptr;           // "Status"
    QPlainTextEdit* Memo1 = nullptr;    // the steps logged
    QPushButton* btnCancelar = nullptr; // "&Cancelar"
    QPushButton* btnSalvar = nullptr;   // "&Salvar", never enabled

    // NegImageRecorder
    bool IsRecording() const override { return m_recording; }
    void LogStep(const QString& description) override;
    const QString& LastStep() const { return m_lastStep; }

    void btnGravarClick();
    void btnPararClick();
    // The viewer is going away: the window no longer reaches it.
    void ForgetHost() { m_host = nullptr; }

signals:
    // The recording ended (the window is closing).
    void RecordingEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void EndRecording();

    CLMacro& m_macro;
    MacroHost* m_host;
    CLNegImage* m_negImage = nullptr;
    bool m_recording = true;
    QString m_lastStep;
};
