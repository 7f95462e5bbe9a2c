#pragma once
// The editor's magnifier window ("Ampliação", resizable): the magnified
// picture around the cursor, the cursor's x and y and the colour under it,
// fed by the layer area's onCursorInfo. Its picture's size is the
// magnifier's size; "+" takes a smaller area (zoom - 0.05), "-" a larger one.
// Closing it (its "x") hides it and reports closed(), so the editor unchecks
// "Zoom"; the magnifier itself stays as it is.
#include "core/TfrmToolMatriz.h"

#include <QPoint>
#include <QSize>
#include <cstdint>

class Bitmap24;
class CLayerArea;
class QLabel;
class QToolButton;

class TfrmToolZoom : public TfrmToolMatriz {
    Q_OBJECT
public:
    explicit TfrmToolZoom(CLayerArea& area, QWidget* parent = nullptr);

    // The layer area's onCursorInfo: shows the picture, the point and the colour.
    void ShowCursorInfo(QPoint centre, uint32_t colour, const Bitmap24& picture);
    // Size of the magnified picture (the area's magnifier size follows it).
    QSize PictureSize() const;

    void ZoomIn();  // "+": magnifierZoom - 0.05
    void ZoomOut(); // "-": magnifierZoom + 0.05

    // Controls (objectName = member name).
    QLabel* imgZoom = nullptr;
    QLabel* lbX = nullptr;
    QLabel* lbY = nullptr;
    QLabel* shpCor = nullptr;
    QToolButton* btnMais = nullptr;  // "+"
    QToolButton* btnMenos = nullptr; // "-"

signals:
    // The window was closed (hidden), by its "x" or close().
    void closed();

protected:
    void Panel2Click() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowPictureSize();

    CLayerArea& m_area;
};
