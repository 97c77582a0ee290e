#pragma once

#include <QtGlobal>

#include <optional>

namespace corvane {

// The user id of the process at the other end of a connected local socket; nothing when the system does
// not tell.
std::optional<uint> peerUserId(qintptr socketDescriptor);

// Whether the other end of a connected local socket runs as this process's user.
bool peerIsSameUser(qintptr socketDescriptor);

} // namespace corvane
