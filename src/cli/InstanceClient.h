#pragma once

#include "cli/InstanceProtocol.h"

#include <QString>

namespace corvane {

// Sends one request to the running instance over its socket and waits for the answer.
class InstanceClient
{
public:
    enum class Status {
        Answered,
        NotRunning, // nothing listens on the socket
        OtherUser, // the socket is served by a process of another user: nothing was sent
        Broken, // the connection broke, or the answer did not come in time or did not decode
    };

    struct Result
    {
        Status status = Status::NotRunning;
        InstanceReply reply;
    };

    explicit InstanceClient(QString socketPath);

    // Whether an instance of this user answers on the socket.
    bool reachable() const;
    Result send(const InstanceRequest& request, int replyTimeoutMs) const;

private:
    QString m_socketPath;
};

} // namespace corvane
