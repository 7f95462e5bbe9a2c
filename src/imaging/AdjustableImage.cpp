#include "imaging/AdjustableImage.h"

#include "imaging/ProgramRandom.h"
#include "imaging/RenderOptions.h"

#include <algorithm>

AdjustableImage::AdjustableImage(Picture picture) : m_picture(std::move(picture))
{
    Render();
}

void AdjustableImage::SetPicture(Picture picture)
{
    m_picture = std::move(picture);
    RequestRender();
}

void AdjustableImage::SetPictureAndOptions(Picture picture, const BitmapOptions& options)
{
    m_picture = std::move(picture);
    m_options = options;
    RequestRender();
}

void AdjustableImage::PictureChanged()
{
    RequestRender();
}

void AdjustableImage::PictureChanged(const PixelRect& /*rect*/)
{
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
    program_random::Skip(m_skippedDraws);
    m_skippedDraws = 0;
    Render();
}

void AdjustableImage::RequestRender()
{
    if (m_updateDepth == 0) {
        Render();
        return;
    }
    if (m_renderPending)
        m_skippedDraws += m_pendingDraws;
    m_renderPending = true;
    m_pendingDraws = RenderDraws(m_options, m_picture.width(), m_picture.height());
}

void AdjustableImage::Render()
{
    m_bufferIsPicture = !m_picture.isNull() && m_picture.is24Bit() && m_options.IsNeutral();
    if (m_bufferIsPicture || m_picture.isNull())
        m_buffer = Bitmap24();
    else
        RenderOptions(m_picture, m_options, m_buffer);
    if (m_rendered)
        m_rendered();
}
