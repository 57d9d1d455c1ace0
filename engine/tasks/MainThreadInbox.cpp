/*
 * The mutex is held just for a push or a swap, so posting threads never wait for work that is
 * running.
 */
#include "engine/tasks/MainThreadInbox.h"

namespace np {

void MainThreadInbox::post(Work work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
    pending_.store(true, std::memory_order_release);
}

void MainThreadInbox::takePosted() {
    std::lock_guard lock(mutex_);
    running_.swap(posted_); // both keep their capacity
    pending_.store(false, std::memory_order_release);
}

} // namespace np
