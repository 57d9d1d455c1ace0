/*
 * Turns the store's save reports into notices, an empty problem meaning recovery; the destructor
 * clears the callback, which holds a reference to the notice.
 */
#include "engine/runtime/SaveNotice.h"

#include "engine/records/RecordStore.h"
#include "engine/ui/Notice.h"

namespace np {

SaveNotice::SaveNotice(RecordStore& records, Notice& notice) : records_(records) {
    records.onSaveProblem([&notice](const std::string& problem) {
        if (problem.empty()) notice.show(workingAgainText, kWorkingAgainSeconds);
        else notice.show(failingText(problem), kFailingSeconds);
    });
}

SaveNotice::~SaveNotice() { records_.onSaveProblem(nullptr); }

} // namespace np
