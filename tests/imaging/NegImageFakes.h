/*
 * In-memory hosts that let a test run code written against the four interfaces and then read back
 * what it asked for. Public fields serve both directions: a test presets what the getters return
 * and reads what the setters stored or counted. The editor lends out its own bitmap to be changed
 * in place and keeps the pixels from before.
 */
#pragma once
// Recording fakes of the hosts that CLNegImage talks to.
#include "imaging/AdjustableImage.h"
#include "imaging/CLImageConfig.h"
#include "imaging/NegImageHosts.h"

#include <QStringList>
#include <map>
#include <vector>

namespace imaging_test {

struct FakeViewer : NegImageViewer {
    AdjustableImage image;
    QString fileName = QStringLiteral("/photos/a.jpg");
    CLImageConfig config;
    std::vector<bool> changedCalls;
    int zoom = 0;
    QString caption;
    QSize display{400, 300};
    int resizedCalls = 0;

    AdjustableImage& ViewerImage() override { return image; }
    QString ImageFileName() const override { return fileName; }
    void SetImageChanged(bool changed) override { changedCalls.push_back(changed); }
    CLImageConfig& ImageConfig() override { return config; }
    void SetZoomPercent(int percent) override { zoom = percent; }
    void SetCaption(const QString& text) override { caption = text; }
    QSize DisplaySize() const override { return display; }
    void ImageResized() override { ++resizedCalls; }
};

struct FakeSliders : AdjustmentSliders {
    // A slider that was never set has no entry; reading it with [] inserts 0, so use count or find
    // to tell the two apart.
    std::map<OptionSlider, int> position;
    int refreshCalls = 0;
    bool shown = true;

    void SetSliderPosition(OptionSlider slider, int value) override { position[slider] = value; }
    void RefreshScriptButtons() override { ++refreshCalls; }
    bool IsShown() const override { return shown; }
};

struct FakeRecorder : NegImageRecorder {
    bool recording = true;
    QStringList steps;

    bool IsRecording() const override { return recording; }
    void LogStep(const QString& description) override { steps << description; }
};

struct FakeEditor : NegImageEditor {
    Bitmap24 layer;
    bool hasLayer = true;
    std::vector<Bitmap24> undoSteps; // the layer as each undo step saw it
    int redraws = 0;

    Bitmap24* BeginLayerChange() override
    {
        if (!hasLayer)
            return nullptr;
        // Copied before the pointer goes out, so the step holds the pixels as they were before the
        // caller writes. A refused change returns above and adds no step.
        undoSteps.push_back(layer);
        return &layer;
    }
    void LayerChanged() override { ++redraws; }
};

} // namespace imaging_test
