#pragma once
// Process-wide flags of the ads side. PutOffLogs is copied from the splash controller's
// log switch at its start; the promotion display writes its diagnostic lines only while it
// is false. Main thread only.
namespace np {

struct AppControllerAds {
    static inline bool PutOffLogs = true;
};

} // namespace np
