/*
 * Keeps a picture and its options in step with what is displayed, through three states: pending
 * (only a size and a callback), shared (the picture serves as the buffer) and rendered (a separate
 * buffer). Changes pass through RequestRender, which renders at once or, between BeginUpdate and
 * EndUpdate, only records the request. Held-back renders are also counted in random draws, so the
 * generator ends where immediate rendering would have left it.
 */
#include "imaging/AdjustableImage.h"

#include "imaging/ProgramRandom.h"
#include "imaging/RenderOptions.h"

#include <algorithm>

AdjustableImage::AdjustableImage(Picture picture) : m_picture(std::move(picture))
{
    Render();
}

void AdjustableImage::SetPendingPicture(QSize size, std::function<Picture()> take)
{
    m_take = std::move(take);
    m_pendingSize = size;
    m_picture = Picture();
    m_buffer = Bitmap24();
    m_bufferIsPicture = false;
    // A handler that asks for PictureSize leaves the picture pending; one that reads RenderBuffer
    // takes it immediately.
    if (m_rendered)
        m_rendered();
}

void AdjustableImage::TakePendingPicture() const
{
    // Pending is a state of the object, not of its value: the const accessors
    // stand for the picture the object has, decoded or not yet.
    if (m_take)
        const_cast<AdjustableImage*>(this)->TakePending();
}

void AdjustableImage::TakePending()
{
    // The callback is cleared before it runs, so RequestRender's own check for a pending picture
    // finds nothing and cannot recurse.
    const std::function<Picture()> take = std::move(m_take);
    m_take = nullptr;
    m_picture = take();
    // The redraw is skipped only if the size announced was right: 800x600 promised but 800x599
    // delivered goes through a normal render.
    const bool shownAlready = !m_picture.isNull() && m_picture.is24Bit() && m_options.IsNeutral()
                              && m_updateDepth == 0 && QSize(m_picture.width(), m_picture.height()) == m_pendingSize;
    if (shownAlready) {
        m_bufferIsPicture = true;
        m_buffer = Bitmap24();
        return;
    }
    RequestRender();
}

QSize AdjustableImage::PictureSize() const
{
    if (m_take)
        return m_pendingSize;
    return QSize(m_picture.width(), m_picture.height());
}

void AdjustableImage::SetPicture(Picture picture)
{
    // Must come before RequestRender, which would otherwise take the pending picture and overwrite
    // the new one.
    m_take = nullptr;
    m_picture = std::move(picture);
    RequestRender();
}

void AdjustableImage::SetPictureAndOptions(Picture picture, const BitmapOptions& options)
{
    m_take = nullptr;
    m_picture = std::move(picture);
    m_options = options;
    RequestRender();
}

void AdjustableImage::PictureChanged()
{
    TakePendingPicture();
    RequestRender();
}

void AdjustableImage::PictureChanged(const PixelRect& /*rect*/)
{
    TakePendingPicture();
    // A buffer shared with the picture already shows the change.
    if (m_updateDepth > 0 || !m_bufferIsPicture || !m_picture.is24Bit()) {
        RequestRender();
        return;
    }
    if (m_rendered)
        m_rendered();
}

void AdjustableImage::SetOptions(const BitmapOptions& options)
{
    if (options == m_options)
        return;
    // Taken while the old options still hold, so neutral ones cost no render before the one
    // requested below.
    TakePendingPicture();
    m_options = options;
    RequestRender();
}

void AdjustableImage::BeginUpdate()
{
    ++m_updateDepth;
}

void AdjustableImage::EndUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    if (!m_renderPending)
        return;
    m_renderPending = false;
    // With three requests drawing a, b and c numbers, a + b are skipped here and the render itself
    // draws c.
    program_random::Skip(m_skippedDraws);
    m_skippedDraws = 0;
    Render();
}

void AdjustableImage::RequestRender()
{
    TakePendingPicture();
    if (m_updateDepth == 0) {
        Render();
        return;
    }
    // A request already waiting is superseded by this one, so its draws move to the skipped total.
    if (m_renderPending)
        m_skippedDraws += m_pendingDraws;
    m_renderPending = true;
    m_pendingDraws = RenderDraws(m_options, m_picture.width(), m_picture.height());
}

void AdjustableImage::Render()
{
    // A null picture is never shared; it leaves an empty buffer.
    m_bufferIsPicture = !m_picture.isNull() && m_picture.is24Bit() && m_options.IsNeutral();
    if (m_bufferIsPicture || m_picture.isNull())
        m_buffer = Bitmap24();
    else
        RenderOptions(m_picture, m_options, m_buffer);
    if (m_rendered)
        m_rendered();
}
