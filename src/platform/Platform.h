#pragma once

#include "platform/ShellPort.h"
#include "platform/WindowsPort.h"

namespace corvane {

// The platform services one run of the program uses; the backends outlive every user of this bundle.
struct Platform
{
    WindowsPort& windows;
    ShellPort& shell;
};

} // namespace corvane
