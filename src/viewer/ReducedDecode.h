#pragma once
// A large JPEG is shown fitted from a copy decoded at the eighth scale the
// fitted view needs: libjpeg-turbo scales by eighths inside the decoder, so
// the copy costs a fraction of the full decode, and the view is drawn from it
// instead of averaging every pixel of the photo. The full picture follows
// (AdjustableImage's pending picture). While the user looks at one photo, the
// copy of the one expected next is decoded on a worker (NeighbourPreview), so
// stepping through a folder shows each photo at once.
#include "imaging/Bitmap24.h"

#include <QSize>
#include <QString>
#include <atomic>
#include <memory>

// A photo's reduced copy and the size of the whole picture; a copy prepared
// ahead also comes drawn at the fitted size of the panel it was made for.
struct FittedPreview {
    Bitmap24 picture;
    QSize fullSize;
    Bitmap24 fitted;
    bool isNull() const { return picture.isNull(); }
};

// Decodes `path` at the smallest eighth scale whose result still covers the
// picture fitted into `panel`. Empty when that is not worth it (not a JPEG,
// unreadable, a picture too large to be decoded whole, or one less than twice
// the fitted size) or when the decode fails or is cancelled.
FittedPreview DecodeFittedPreview(const QString& path, QSize panel, const std::atomic<bool>* cancel = nullptr);

// The reduced copy of the photo expected next, decoded on a worker thread.
// One at a time: preparing another file cancels the decode of the previous
// one. Belongs to the user-interface thread.
class NeighbourPreview {
public:
    NeighbourPreview() = default;
    ~NeighbourPreview();
    NeighbourPreview(const NeighbourPreview&) = delete;
    NeighbourPreview& operator=(const NeighbourPreview&) = delete;

    // Starts decoding path's copy for panel (nothing when it is the one
    // prepared already); an empty path just drops the one prepared.
    void Prepare(const QString& path, QSize panel);
    // The copy of path when it is the one prepared, the file is unchanged
    // since and the copy covers the picture fitted into panel: waits for its
    // decode and hands it over. Empty otherwise (the caller decodes it
    // itself); the prepared copy is dropped either way.
    FittedPreview Take(const QString& path, QSize panel);
    // The file prepared (tests).
    QString PreparedPath() const;
    // Decodes started so far (tests and benchmarks).
    int DecodesStarted() const { return m_decodesStarted; }

    struct Job;

private:
    std::shared_ptr<Job> m_job;
    int m_decodesStarted = 0;
};

// True when `reduced` is the size the decoder gives `picture` at some eighth
// scale: a reduced copy of another picture (or of one loaded differently) is
// never drawn in its place.
bool IsEighthScaleOf(QSize reduced, QSize picture);

// The size a picture is shown at when fitted proportionally into `panel`.
QSize FittedSize(QSize picture, QSize panel);
