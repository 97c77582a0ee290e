#pragma once

#include "cli/RequestingProgram.h"

#include <QString>

namespace corvane {

// A command-line program's request for an encrypted clip, as the user is told of it.
struct ClipRequest
{
    RequestingProgram program;
    QString cell; // "2:5" for sheet 2, or "3" in the clipboard area
    QString sheetName; // empty in the clipboard area
    QString caption;

    // The Yes/No question: who asks, for which clip, and whether to give it.
    QString question() const;
    // Said above the password box when the request needs the key: the same, and what the password does.
    QString logOnReason() const;

private:
    QString whoAsks() const;
};

} // namespace corvane
