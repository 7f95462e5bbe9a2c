/*
 * Fills the viewer's hooks and the data module's handlers with lambdas that open windows owned by
 * the viewer. They hold the viewer by reference, so it must outlive every call made through them.
 */
#include "viewer/SettingsWindows.h"

#include "core/HandleAppException.h"
#include "core/TdtmPrincipal.h"
#include "platform/TerminationSignal.h"
#include "viewer/TfrmBrowseDir.h"
#include "viewer/TfrmConfig.h"
#include "viewer/TfrmDicasDeUso.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/TfrmSurvey.h"
#include "viewer/TfrmTips.h"

#include <QPointer>

void ConnectSettingsWindows(TfrmPhotoView& view)
{
    ViewerHooks& hooks = view.Hooks;
    hooks.openSettings = [&view] {
        // Looked up at each call, so the module may be created after the hooks are connected.
        if (TdtmPrincipal* dm = dtmPrincipal())
            TfrmConfig::Execute(*dm, &view);
    };
    hooks.showTips = [&view] { TfrmTips::Open(&view); };
    // A session that ends (termination signal) is not held up by the prompt.
    hooks.createSurveyWindow = [&view] {
        if (!platform::TerminationRequested())
            TfrmSurvey::RunAtClose(&view);
    };
    hooks.createUsageTipWindow = [&view] {
        TdtmPrincipal* dm = dtmPrincipal();
        if (!dm)
            return;
        // Owned by the viewer; hidden between tips.
        QPointer<TfrmDicasDeUso> tips = new TfrmDicasDeUso(&view);
        // The handler stays in the data module and can outlast the window; the QPointer turns null
        // when the window is destroyed, and the tip is then skipped.
        dm->usageTipHandler = [tips](int n) {
            if (tips)
                tips->ShowTip(n);
        };
        if (!tips->LoadError().isEmpty())
            HandleAppException(tips, tips->LoadError());
    };
    // Unlike the hooks, this is set at once, so the module must already exist when this function
    // runs.
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->chooseFolderHandler = [&view] { return TfrmBrowseDir::Execute(&view); };
}
