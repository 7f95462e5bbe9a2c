#pragma once
// File dates are shown in local time. With TZ unset, the C library reads
// /etc/localtime's status again for every conversion to local time (thousands
// for one big folder listing); naming that file in TZ once makes it load the
// zone a single time. Called at start, before any thread; does nothing when TZ
// is set or the system has no /etc/localtime. A change of the system's time
// zone is then seen at the next start.
void LoadLocalTimeZoneOnce();
