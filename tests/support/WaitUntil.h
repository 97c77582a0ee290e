#pragma once

#include <functional>

namespace corvane::test {

// Waits until the condition holds, handling the test's own events meanwhile (timers, queued signals, and the
// windows and clipboard of the objects under test); false when it did not hold within the time.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 8000);

} // namespace corvane::test
