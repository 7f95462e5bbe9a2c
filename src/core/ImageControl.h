#pragma once
// An image control: shows a picture either at its own size (AutoSize, the
// control sizing itself to it) or stretched proportionally and centred in the
// control, smoothly.
#include <QImage>
#include <QWidget>

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    // On: the control takes the picture's size. Off: the picture is fitted.
    void SetAutoSize(bool on);
    bool AutoSize() const { return m_autoSize; }
    // Fitted mode only: whether a smaller picture is enlarged to fill.
    void SetStretchSmall(bool on) { m_stretchSmall = on; update(); }
    // The rectangle the picture is drawn in, in control coordinates.
    QRect PictureRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_autoSize = false;
    bool m_stretchSmall = false;
};
