#include "cli/RequestingProgram.h"

#include "foundation/PeerCredentials.h"
#include "foundation/PrintableText.h"

namespace corvane {

namespace {

// Room for a deep path without letting a made-up name fill the screen.
constexpr qsizetype MaxShownPath = 160;

} // namespace

RequestingProgram RequestingProgram::ofPeer(qintptr socketDescriptor)
{
    RequestingProgram program;
    program.processId = peerProcessId(socketDescriptor).value_or(0);
    program.executable = processExecutable(program.processId);
    return program;
}

QString RequestingProgram::description() const
{
    const QString name
        = executable.isEmpty() ? QStringLiteral("an unknown program") : printableText(executable, MaxShownPath);
    if (processId <= 0) {
        return name + QStringLiteral(" (process unknown)");
    }
    return QStringLiteral("%1 (process %2)").arg(name).arg(processId);
}

} // namespace corvane
