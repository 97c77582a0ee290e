#pragma once

#include "capture/ClipboardWatcher.h"

namespace corvane {

// Capturing stays stopped while it lives, and comes back only if it was running before, so that pauses
// nest (a bulk paste pastes clip by clip; a paste may run while a question holds capturing).
class CapturePause
{
public:
    explicit CapturePause(ClipboardWatcher& watcher)
        : m_watcher(watcher)
        , m_wasStopped(watcher.isStopped())
    {
        m_watcher.stop();
    }
    ~CapturePause()
    {
        if (!m_wasStopped) {
            m_watcher.start();
        }
    }
    CapturePause(const CapturePause&) = delete;
    CapturePause& operator=(const CapturePause&) = delete;

private:
    ClipboardWatcher& m_watcher;
    bool m_wasStopped;
};

} // namespace corvane
