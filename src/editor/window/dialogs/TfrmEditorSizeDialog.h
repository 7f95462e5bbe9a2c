#pragma once
// Base of the editor's two size dialogs: "Largura" and "Altura" fields and
// "manter proporção". While it is checked, editing one field sets the other
// with the ratio of the two values shown when the dialog opened (rounded to
// the nearest integer, ties to even). The field being edited (the one that
// last had the focus or a key) drives; the other only follows.
#include "core/TfrmMatrizDialog.h"

class QCheckBox;
class QLabel;
class QSpinBox;

class TfrmEditorSizeDialog : public TfrmMatrizDialog {
    Q_OBJECT
public:
    // Fields accept 1..maximum.
    TfrmEditorSizeDialog(QWidget* parent, int maximum);

    // The values shown; their ratio is the one kept from now on.
    void SetSize(int width, int height);
    int EnteredWidth() const;
    int EnteredHeight() const;

    // The other side for a driving value: driving · other0 / driving0,
    // rounded (ties to even); 0 when driving0 is not positive.
    static int ProportionalSide(int driving, int drivingAtOpen, int otherAtOpen);

    // Controls (objectName = member name).
    QLabel* lbLargura = nullptr;  // "Largura"
    QSpinBox* edtLargura = nullptr;
    QLabel* lbAltura = nullptr;   // "Altura"
    QSpinBox* edtAltura = nullptr;
    QCheckBox* ckbProporcao = nullptr; // "manter proporção"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FieldEdited(QSpinBox* field);

    QSpinBox* m_driver = nullptr;
    int m_widthAtOpen = 0;
    int m_heightAtOpen = 0;
    bool m_following = false;
};
