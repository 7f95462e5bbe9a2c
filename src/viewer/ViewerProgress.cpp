/*
 * Passes each call straight to the one shared progress window, so Start, Step and Finish act on
 * the same bar.
 */
#include "viewer/ViewerProgress.h"

#include "batch/ProgressWindows.h"
#include "batch/TfrmProgress.h"

namespace viewer_progress {

void Start(int maximum, const QString& text)
{
    frmProgress().StartProgress(maximum, text);
}

void Step(int increment, const QString& text)
{
    frmProgress().StepProgress(increment, text);
}

void Finish()
{
    frmProgress().FinishProgress();
}

} // namespace viewer_progress
