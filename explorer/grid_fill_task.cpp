#include "explorer/grid_fill_task.h"

bool CGridFillTask::Start(CAppState& state, CGridFilter filter, bool loadFirst, Done done) {
    if (m_thread.joinable())
        return false;
    m_thread = std::thread([&state, filter = std::move(filter), loadFirst, done = std::move(done)] {
        std::optional<std::vector<const CUrlRecord*>> rows;
        try {
            // A result file that cannot be read leaves an empty list, and so an empty view.
            if (loadFirst)
                state.LoadResults();
            rows = BuildGridView(state, filter);
        } catch (...) {
            // Out of memory: the list keeps what it shows.
            rows.reset();
        }
        done(std::move(rows));
    });
    return true;
}

void CGridFillTask::Join() {
    if (m_thread.joinable())
        m_thread.join();
}
