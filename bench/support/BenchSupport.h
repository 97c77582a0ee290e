#pragma once

#include "foundation/FatalExit.h"
#include "foundation/UserMessages.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace corvane::bench {

// A benchmark has no one to tell: a fatal error ends it at once, warnings go nowhere.
class AbortingFatal : public FatalExit
{
public:
    [[noreturn]] void fatal(const QString&) override;
};

class SilentMessages : public UserMessages
{
public:
    void warning(const QString&) override { }
};

// Writes a fixture file; a benchmark that cannot set up its data is aborted.
void writeFile(const QString& path, const QByteArray& bytes);
// Runs the event loop until the condition holds; false when the time ran out first.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs);

} // namespace corvane::bench
