#pragma once

namespace corvane {

// Waits the given time. The pumping form handles window events meanwhile, so timers and input run
// inside the wait; handlers that must not be re-entered guard themselves.
void pauseMs(int milliseconds);
void pauseMsBusy(int milliseconds);

} // namespace corvane
