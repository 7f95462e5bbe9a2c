#pragma once
// A frame showing one picture in a scroll box; dragging the picture pans it
// inside its panel (the scroll box itself does not scroll).
#include "core/Frame.h"

class ImageControl;
class QScrollArea;

class TfrMatrizImageView : public Frame {
    Q_OBJECT
public:
    explicit TfrMatrizImageView(QWidget* parent = nullptr, int tag = 0);

    QScrollArea* scrollBox = nullptr;
    QWidget* pnImage = nullptr;      // holds the picture, with a border
    ImageControl* imgPreview = nullptr;
    QWidget* pnSelection = nullptr;  // hidden selection panel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint m_pressScreen;
    QPoint m_pressImagePos;
    bool m_panning = false;
};
