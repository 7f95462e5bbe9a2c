#pragma once
// The format of a drag that started in the viewer's own file list or tiles.
// Beside their file addresses such a drag carries the same full paths, one
// per line, in this format; the folder tree copies the files dragged.
inline constexpr const char* kViewerDragFormat = "application/x-pictrova-selection";
