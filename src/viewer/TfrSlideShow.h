#pragma once
// The image area of the slide show: a scroll box holding the background panel
// and the image control imgPreview, which the user pans by dragging.
#include "core/TfrMatrizImageView.h"

class TfrSlideShow : public TfrMatrizImageView {
    Q_OBJECT
public:
    using TfrMatrizImageView::TfrMatrizImageView;
};
