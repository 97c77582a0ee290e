/*
 * Reads the kernel's SO_PEERCRED record for a connected local socket and derives the peer's user
 * id, process id and executable path from it. Each query returns nothing when the descriptor is
 * negative or the system gives no complete record.
 */
#include "foundation/PeerCredentials.h"

#include <climits>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane {

namespace {

std::optional<ucred> peerCredentials(qintptr socketDescriptor)
{
    ucred credentials {};
    socklen_t length = sizeof(credentials);
    // A reply of a different length is treated as no answer rather than a partly filled record.
    if (socketDescriptor < 0
        || getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof(credentials)) {
        return std::nullopt;
    }
    return credentials;
}

} // namespace

std::optional<uint> peerUserId(qintptr socketDescriptor)
{
    const std::optional<ucred> credentials = peerCredentials(socketDescriptor);
    return credentials ? std::optional<uint>(credentials->uid) : std::nullopt;
}

bool peerIsSameUser(qintptr socketDescriptor)
{
    const std::optional<uint> peer = peerUserId(socketDescriptor);
    // Compared with this process's real user id; an unknown peer counts as a different user.
    return peer && *peer == getuid();
}

std::optional<qint64> peerProcessId(qintptr socketDescriptor)
{
    const std::optional<ucred> credentials = peerCredentials(socketDescriptor);
    // A peer in another process namespace is given as 0: no process of ours.
    if (!credentials || credentials->pid <= 0) {
        return std::nullopt;
    }
    return credentials->pid;
}

QByteArray processExecutable(qint64 processId)
{
    if (processId <= 0) {
        return {};
    }
    const QByteArray link = "/proc/" + QByteArray::number(processId) + "/exe";
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = readlink(link.constData(), target.data(), static_cast<size_t>(target.size()));
    if (length <= 0) {
        return {};
    }
    // readlink adds no NUL and returns the byte count, so the buffer is cut to that length.
    target.truncate(length);
    return target;
}

} // namespace corvane
