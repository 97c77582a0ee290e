/*
 * Reads the two clipboard caps from the environment. A value that is not a whole number, or is
 * zero or below, leaves that default in place.
 */
#include "cli/CliLimits.h"

namespace corvane {

ClipboardLimits clipboardLimitsFromEnvironment()
{
    ClipboardLimits limits;
    bool ok = false;
    const qlonglong format = qEnvironmentVariable("CORVANE_CLIPBOARD_FORMAT_MAX").toLongLong(&ok);
    if (ok && format > 0) {
        limits.formatBytes = format;
    }
    const qlonglong clip = qEnvironmentVariable("CORVANE_CLIPBOARD_CLIP_MAX").toLongLong(&ok);
    if (ok && clip > 0) {
        limits.clipBytes = clip;
    }
    return limits;
}

} // namespace corvane
