#pragma once

namespace corvane {

struct ClipRequest;

// What the user is asked when a command-line program wants an encrypted clip; each returns true when the
// program may have it.
class ClipRequestPrompts
{
public:
    virtual ~ClipRequestPrompts() = default;
    // While the key is held: Yes gives the clip; No or closing the question refuses it.
    virtual bool allowClip(const ClipRequest& request) = 0;
    // While no key is held: the log-on prompt, saying who asks and for which clip; true when the user
    // ended up logged on.
    virtual bool logOnForClip(const ClipRequest& request) = 0;
};

} // namespace corvane
