#pragma once

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "core/app_state.h"
#include "explorer/grid_filter.h"

// The explorer's one worker task: reads the result file when asked, then
// builds the view for a filter, on a thread of its own. At most one runs.
class CGridFillTask {
public:
    // The view built, or nothing when a link view's record is missing or the
    // work failed. Called on the worker thread, as its last act.
    using Done = std::function<void(std::optional<std::vector<const CUrlRecord*>> rows)>;

    CGridFillTask() = default;
    ~CGridFillTask() { Join(); }
    CGridFillTask(const CGridFillTask&) = delete;
    CGridFillTask& operator=(const CGridFillTask&) = delete;

    // Starts the task; false when one was started and not joined yet. The
    // caller keeps everything the worker reads (the state's records and
    // project) unchanged until done has been called.
    bool Start(CAppState& state, CGridFilter filter, bool loadFirst, Done done);
    // Waits for the worker to end; its done may still be on its way.
    void Join();

private:
    std::thread m_thread;
};
