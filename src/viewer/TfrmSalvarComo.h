#pragma once
// "Salvar como": writes the viewer's rendered image (every adjustment
// applied) beside the current file with a prefix, under another name, or
// over the current file, at a chosen JPEG quality, with an optional preview
// of the compressed result and its size. The four settings are read when the
// dialog is created and written back when it closes (SaveAsSettings).
//
// Unattended use (the viewer while the image basket is visible): with option
// 0 or 2 stored, creation saves at once with the stored settings and the
// dialog is finished without showing; with option 1 it is shown as usual.
#include "core/TfrmMatrizDialog.h"

class DraggablePreview;
class NegImageViewer;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QStatusBar;
class QTimer;
class Bitmap24;

class TfrmSalvarComo : public TfrmMatrizDialog {
    Q_OBJECT
public:
    TfrmSalvarComo(NegImageViewer& viewer, bool basketVisible, QWidget* parent = nullptr);

    // The viewer's entry: creates the dialog and, unless it already saved
    // unattended, shows it modally. True when an image file was written.
    static bool Execute(NegImageViewer& viewer, bool basketVisible, QWidget* parent = nullptr);

    QGroupBox* gbOpcoes = nullptr;    // "Opções para salvar"
    QRadioButton* rdbNew = nullptr;   // option 0
    QLineEdit* edtPrefixo = nullptr;
    QRadioButton* rdbOther = nullptr; // option 1
    QRadioButton* rdbOverwrite = nullptr; // option 2
    QGroupBox* gbQualidade = nullptr; // "Qualidade"
    QComboBox* cmbQualidade = nullptr;
    QLineEdit* edtQualidade = nullptr;
    QSlider* trQualidade = nullptr;
    QLabel* lbMenor = nullptr;        // "arquivo menor"
    QLabel* lbMaior = nullptr;        // "arquivo maior"
    QCheckBox* ckbPreview = nullptr;
    QLabel* lbAtual = nullptr;        // "Tamanho atual:"
    QLabel* lbTamanhoAtual = nullptr;
    QLabel* lbCompactado = nullptr;   // "Compactado:"
    QLabel* lbTamanhoCompact = nullptr;
    QWidget* pnPreview = nullptr;     // the box the preview is dragged in
    DraggablePreview* imgPreview = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // 0, 1 or 2 as the radio buttons stand.
    int Option() const;
    // The quality remembered from the field (the slider follows it).
    int Quality() const { return m_quality; }
    // How long typing in the quality field pauses before the preview follows, ms.
    static constexpr int kTypingPause = 300;
    // Creation already saved (unattended use).
    bool Finished() const { return m_finished; }
    bool Saved() const { return m_saved; }

    // Event handlers.
    void edtQualidadeChange();
    void cmbQualidadeChange(int entry);
    void trQualidadeRelease();
    void edtQualidadeEnter();
    void ckbPreviewClick(bool on);
    void RefreshPreview();
    void btnSalvarClick();

protected:
    void btnHelpClick() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ReadSettings();
    void WriteSettings();
    // Saves the copy at the field's quality; 6000/172 when the field holds no
    // number or the target's type cannot be written.
    void SaveTo(const Bitmap24& copy, const QString& target);
    void CloseDialog();
    // A target name from the save chooser, starting at proposed; ".jpg" added
    // to a name without type; empty when cancelled or an existing file is kept.
    QString AskTargetName(const QString& proposed);
    // The folder shown last in the viewer ("LAST_FOLDER"), else the home folder.
    static QString LastFolder();

    NegImageViewer& m_viewer;
    QTimer* m_typedQuality = nullptr;
    int m_quality = 100;
    bool m_finished = false;
    bool m_saved = false;
    bool m_settingsWritten = false;
};
