#pragma once
// Connects the viewer's hooks and the data module's handlers to the small
// windows around it: settings, tips, usage tips.
class TfrmPhotoView;

void ConnectSettingsWindows(TfrmPhotoView& view);
