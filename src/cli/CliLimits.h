#pragma once

#include "platform/ClipboardPort.h"

namespace corvane {

// The caps on what is kept of one copy: CORVANE_CLIPBOARD_FORMAT_MAX and CORVANE_CLIPBOARD_CLIP_MAX
// (bytes) replace the defaults. The program and its command line read them the same way.
ClipboardLimits clipboardLimitsFromEnvironment();

} // namespace corvane
