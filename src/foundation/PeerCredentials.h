#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The user id of the process at the other end of a connected local socket; nothing when the system does
// not tell.
std::optional<uint> peerUserId(qintptr socketDescriptor);

// Whether the other end of a connected local socket runs as this process's user.
bool peerIsSameUser(qintptr socketDescriptor);

// The process id of the process that connected the other end of a local socket; nothing when the system
// does not tell.
std::optional<qint64> peerProcessId(qintptr socketDescriptor);

// The path of the executable a process runs, as the system links it (the bytes of /proc/<pid>/exe); empty
// when the process has gone or does not let it be read. The path is the other process's to choose: it is
// shown, never run or opened.
QByteArray processExecutable(qint64 processId);

} // namespace corvane
