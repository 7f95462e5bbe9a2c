#pragma once
// The single object through which every adjustment of the current image
// passes. Render options (brightness, contrast, saturation, sharpening,
// smoothing, scatter) are kept beside the untouched picture and re-rendered in
// a fixed order at every change; grey scale, resize, rotation, colour
// variation and the red-eye and spot repairs change the picture itself.
//
// Viewer mode works on the viewer's image. Editor mode works on a temporary
// image made from the editor's current layer at each BeginOperation (options
// neutral, an undo step recorded) and written back by EndOperation, so there
// every adjustment is cumulative.
//
// The hosts (NegImageHosts.h) are set by whoever owns them; a missing host is
// skipped. User-interface thread only.
#include "imaging/AdjustableImage.h"
#include "imaging/ColourCast.h"
#include "imaging/NegImageHosts.h"
#include "imaging/Picture.h"
#include "imaging/Region.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The repair a brush stroke applies.
enum class RepairMode { RedEye, Spot };

class CLNegImage {
public:
    CLNegImage();
    ~CLNegImage();
    CLNegImage(const CLNegImage&) = delete;
    CLNegImage& operator=(const CLNegImage&) = delete;

    // --- Hosts and mode -----------------------------------------------------
    void SetViewer(NegImageViewer* viewer) { m_viewer = viewer; }
    void SetViewerSliders(AdjustmentSliders* sliders) { m_viewerSliders = sliders; }
    void SetEditorSliders(AdjustmentSliders* sliders) { m_editorSliders = sliders; }
    void SetRecorder(NegImageRecorder* recorder) { m_recorder = recorder; }
    void SetEditor(NegImageEditor* editor) { m_editor = editor; }
    void SetScanner(NegImageScanner* scanner) { m_scanner = scanner; }
    NegImageViewer* Viewer() const { return m_viewer; }

    // Set by the editor's effects window when it opens, cleared by the viewer
    // and the editor's main window.
    void SetEditorMode(bool on) { m_editorMode = on; }
    bool EditorMode() const { return m_editorMode; }

    // The image being worked on: in viewer mode the viewer's image, in editor
    // mode the temporary one that BeginOperation made (nullptr outside an
    // operation or without a layer).
    AdjustableImage* Image();

    // --- Render options -----------------------------------------------------
    // absolute: set the option to value; otherwise add value to it. The value
    // is clamped, the image re-rendered when it changed, the matching slider
    // moved and the value recorded in the viewer's adjustment state.
    void SetBrightness(int value, bool absolute);  // Lightness -200..200
    void SetContrast(int value, bool absolute);    // Contrast -255..255
    void SetSaturation(int value, bool absolute);  // Saturation 0..1000 (off = -1)
    void SetSharpen(int value, bool absolute);     // Sharpen 0..5
    void SetSmooth(int value, bool absolute);      // GaussianBlur 0..5
    void SetBlur(int value, bool absolute);        // Sponge 0..10

    // --- Picture changes ----------------------------------------------------
    // Bakes the current render with grey into the picture; returns true.
    bool ApplyGrayScale();
    // Shrinks the rendered image to fit within width × height (never enlarges)
    // and makes it the picture with neutral options. Failures are swallowed.
    void ResizeImage(int height, int width);
    // Shrink-only proportional fit: the width limit first, then the height.
    static void FitWithin(int maxWidth, int maxHeight, int& height, int& width);
    // 90 turns a quarter counter-clockwise, 270 clockwise; the options stay.
    // Throws AppError for a picture that is not 24-bit or a bad angle. Returns 0.
    int RotateImage(int angle);
    // Every option neutral (one render), then the viewer panel's sliders to
    // 0, 0, 260, 0, 0, 0.
    void ResetOptions(AdjustableImage& image);
    // Viewer: loads the file into the viewer's image (empty on failure), zoom
    // 100, caption from the current state's file name, then a fresh state with
    // zoom 100 and this file name.
    void OpenImage(const QString& path);
    // The same with the picture pending (AdjustableImage::SetPendingPicture).
    void OpenPendingImage(const QString& path, QSize size, std::function<Picture()> take);
    void AcquireFromScanner();

    // The first step of every adjusting operation (description "" = none) and
    // the last step of every one but rotation.
    void BeginOperation(const QString& description = QString());
    void EndOperation();

    // --- Colour variation ---------------------------------------------------
    // Direct entry (photo doctor, macro replay): factors limited to 1..2 and
    // blended into the picture of the image being worked on.
    void ApplyColourFactors(double blue, double yellow, double magenta, double green, double cyan, double red,
                            double white, double black);
    // The colour-variation window's "&Aplicar": original blended with the
    // factors, stored in the adjustment state, made the picture of the image
    // being adjusted; then EndOperation.
    void ApplyColourVariation(const Bitmap24& original, const ColourFactors& factors);

    // --- Red-eye and spot repair --------------------------------------------
    // Brush diameter in screen pixels (15 at creation).
    void SetBrushDiameter(int diameter) { m_brushDiameter = diameter; }
    int BrushDiameter() const { return m_brushDiameter; }
    // Screen pixels per picture pixel, set at each press.
    void SetDisplayScale(double scale) { m_displayScale = scale; }
    double DisplayScale() const { return m_displayScale; }
    // Last stroke point in image-control pixels shifted by the centring
    // offset; (-100, -100) = none (set when a repair mode is switched on).
    void SetLastBrushPoint(QPoint point) { m_lastBrushPoint = point; }
    QPoint LastBrushPoint() const { return m_lastBrushPoint; }
    void ClearLastBrushPoint() { m_lastBrushPoint = QPoint(-100, -100); }

    // The picture pixels swept by the brush from the last to the current
    // point, clipped to a picture of pictureSize; none while the scale is 0.
    std::optional<Region> BrushRegion(int lastX, int lastY, int currentY, int currentX, QSize pictureSize) const;
    // The same for the picture of the image being worked on.
    std::optional<Region> BrushRegion(int lastX, int lastY, int currentY, int currentX);
    // Inside the swept region, every pixel whose red exceeds both green and
    // blue by more than threshold gets red = max(green, blue). The picture is
    // made 24-bit.
    void RepairRedEye(int lastX, int lastY, int threshold, Picture& picture, int currentY, int currentX);
    // Four-neighbour smoothing of the swept region (and the column right of
    // and the row below each of its rectangles); the threshold is not used.
    void RemoveSpot(int lastX, int lastY, int threshold, Picture& picture, int currentY, int currentX);
    // One level of undo for brush strokes.
    void SaveUndo(const Picture& picture);
    // Puts the saved copy back (nothing before the first SaveUndo).
    void RestoreUndo(Picture& picture);

    // Scale of a picture shown fitted in the client area: client height /
    // picture height when the picture scaled to the client height is narrower
    // than the client, else client width / picture width.
    static double BrushDisplayScale(QSize client, QSize picture);
    // Offset of the picture inside the client area along the fitted side,
    // added to a mouse point to get the stroke point.
    static QPoint BrushOffset(double scale, QSize client, QSize picture);

    // The viewer's mouse press in a repair mode (left button): keeps the undo
    // copy, takes the display scale and brush diameter, and repairs one dab at
    // the pressed point. The viewer marks the image changed first.
    void RepairPress(RepairMode mode, QPoint mouse, QSize client, int diameter, int threshold);
    // The viewer's mouse move with the left button held: repairs from the last
    // stroke point to this one, which becomes the last.
    void RepairMove(RepairMode mode, QPoint mouse, QSize client, int threshold);

    // Created empty with the object; no operation uses them.
    QStringList FirstList;
    QStringList SecondList;

private:
    // Zoom, caption and a fresh state for the file just opened.
    void openedImage(const QString& path);
    void SetOption(OptionSlider option, int value, bool absolute);
    void TakeImage();
    AdjustmentSliders* ActiveSliders() const { return m_editorMode ? m_editorSliders : m_viewerSliders; }
    void StoreColourFactors(const ColourFactors& factors);
    void Repair(RepairMode mode, QPoint from, QPoint to, int threshold);
    static void RepairRegion(RepairMode mode, const Region& region, int threshold, Picture& picture);

    Bitmap24* m_layerBitmap = nullptr;
    bool m_editorMode = false;
    QPoint m_lastBrushPoint{-100, -100};
    int m_brushDiameter = 15;
    double m_displayScale = 0;
    std::optional<Picture> m_undoPicture;

    std::unique_ptr<AdjustableImage> m_editorImage;
    NegImageViewer* m_viewer = nullptr;
    AdjustmentSliders* m_viewerSliders = nullptr;
    AdjustmentSliders* m_editorSliders = nullptr;
    NegImageRecorder* m_recorder = nullptr;
    NegImageEditor* m_editor = nullptr;
    NegImageScanner* m_scanner = nullptr;
};
