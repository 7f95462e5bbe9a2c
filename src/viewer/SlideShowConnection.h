#pragma once
// Gives the viewer window its slide show: the "slideShow" hook opens one
// (TfrmSlideShow) on the viewer's current image, or brings forward the one
// already open.
class TfrmPhotoView;

void ConnectSlideShow(TfrmPhotoView& view);
