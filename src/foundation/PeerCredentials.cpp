#include "foundation/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace corvane {

std::optional<uint> peerUserId(qintptr socketDescriptor)
{
    ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (socketDescriptor < 0
        || getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof(credentials)) {
        return std::nullopt;
    }
    return credentials.uid;
}

bool peerIsSameUser(qintptr socketDescriptor)
{
    const std::optional<uint> peer = peerUserId(socketDescriptor);
    return peer && *peer == getuid();
}

} // namespace corvane
