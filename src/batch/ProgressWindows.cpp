#include "batch/ProgressWindows.h"

#include "batch/TfrmProgress.h"
#include "batch/TfrmProgressNoTime.h"

namespace {
// Plain pointers: the windows must go before the application object, which a
// static owner would outlive.
TfrmProgress* g_progress = nullptr;
TfrmProgressNoTime* g_progressNoTime = nullptr;
} // namespace

void CreateProgressWindows()
{
    frmProgressNoTime();
    frmProgress();
}

void DestroyProgressWindows()
{
    delete g_progress;
    g_progress = nullptr;
    delete g_progressNoTime;
    g_progressNoTime = nullptr;
}

TfrmProgress& frmProgress()
{
    if (!g_progress)
        g_progress = new TfrmProgress;
    return *g_progress;
}

TfrmProgressNoTime& frmProgressNoTime()
{
    if (!g_progressNoTime)
        g_progressNoTime = new TfrmProgressNoTime;
    return *g_progressNoTime;
}
