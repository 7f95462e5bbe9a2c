#pragma once
// The shared progress window as the viewer's folder copy and file deletion use
// it (no stop handler of their own: these loops run to the end).
#include <QString>

namespace viewer_progress {
void Start(int maximum, const QString& text);
void Step(int increment, const QString& text);
void Finish();
} // namespace viewer_progress
