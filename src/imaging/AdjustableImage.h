#pragma once
// What an image control shows: the picture (any depth), its render options and
// the render buffer, a 24-bit image the size of the picture rebuilt from the
// picture through every option whenever the picture or an option changes. The
// buffer is what is displayed, saved and copied. While every option is neutral
// and the picture has 24 bits, the buffer is the picture itself: a large photo
// is then held once, and opening it costs no copy.
#include "imaging/BitmapOptions.h"
#include "imaging/Bitmap24.h"
#include "imaging/Picture.h"
#include "imaging/PixelRect.h"

#include <QSize>

#include <cstdint>
#include <functional>

class AdjustableImage {
public:
    AdjustableImage() = default;
    explicit AdjustableImage(Picture picture);

    const Picture& picture() const
    {
        TakePendingPicture();
        return m_picture;
    }
    // The picture for changes in place; call PictureChanged afterwards.
    Picture& picture()
    {
        TakePendingPicture();
        return m_picture;
    }

    // A picture of `size` whose pixels `take` gives when first needed (on
    // this thread; an empty picture when it could not be decoded after all).
    // The picture held so far is let go now; the options stay as they are.
    // The rendered handler is called (the control drops what it drew).
    void SetPendingPicture(QSize size, std::function<Picture()> take);
    bool PicturePending() const { return static_cast<bool>(m_take); }
    // Takes a pending picture now; nothing otherwise. With neutral options
    // the render buffer is then the picture, which is what the reduced copy
    // showed, so nothing is redrawn; otherwise it renders as SetPicture does.
    void TakePendingPicture() const;
    // The picture's size, pending or not, without taking it.
    QSize PictureSize() const;
    // Replaces the picture and re-renders with the options in force.
    void SetPicture(Picture picture);
    // Replaces picture and options together, with one render.
    void SetPictureAndOptions(Picture picture, const BitmapOptions& options);
    // Re-renders after the picture was changed in place.
    void PictureChanged();
    // The same when only the rectangle changed: with neutral options the buffer
    // is the picture, so only the redraw is left to do.
    void PictureChanged(const PixelRect& rect);

    const BitmapOptions& Options() const { return m_options; }
    // Sets the options and re-renders when they differ from the current ones.
    void SetOptions(const BitmapOptions& options);

    const Bitmap24& RenderBuffer() const
    {
        TakePendingPicture();
        return m_bufferIsPicture ? m_picture.bitmap() : m_buffer;
    }

    // Holds back renders until the matching EndUpdate, which renders once.
    // The outcome is the same as rendering at every change: the generator
    // is advanced by what the skipped renders would have drawn.
    void BeginUpdate();
    void EndUpdate();

    // Called after every render (the image control redraws).
    void SetRenderedHandler(std::function<void()> handler) { m_rendered = std::move(handler); }

private:
    void RequestRender();
    void Render();
    void TakePending();

    Picture m_picture;
    BitmapOptions m_options;
    Bitmap24 m_buffer;       // unused while m_bufferIsPicture
    bool m_bufferIsPicture = false;
    std::function<void()> m_rendered;
    std::function<Picture()> m_take; // set while the picture is pending
    QSize m_pendingSize;
    int m_updateDepth = 0;
    bool m_renderPending = false;
    uint64_t m_pendingDraws = 0;  // draws of the render requested last, if held back
    uint64_t m_skippedDraws = 0;  // draws of held-back renders that were superseded
};

// Scoped BeginUpdate / EndUpdate.
class AdjustableImageUpdate {
public:
    explicit AdjustableImageUpdate(AdjustableImage& image) : m_image(image) { m_image.BeginUpdate(); }
    ~AdjustableImageUpdate() { m_image.EndUpdate(); }
    AdjustableImageUpdate(const AdjustableImageUpdate&) = delete;
    AdjustableImageUpdate& operator=(const AdjustableImageUpdate&) = delete;

private:
    AdjustableImage& m_image;
};
