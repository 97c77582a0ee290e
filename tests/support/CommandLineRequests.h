#pragma once

#include "WaitUntil.h"
#include "cli/InstanceClient.h"
#include "foundation/SingleInstance.h"

#include <chrono>
#include <future>

namespace corvane::test {

// Requests to the running instance over its socket, as the command line sends them.
class CommandLineRequests
{
public:
    CommandLineRequests(const QString& runtimeFolder, const QString& editionCode)
        : m_client(SingleInstance::socketPath(runtimeFolder, editionCode))
    { }

    // Waits for the answer on this thread: for a thread other than the one that serves the socket.
    InstanceClient::Result add(const QByteArray& text, const QString& sheet = {}) const
    {
        InstanceRequest request;
        request.command.verb = CliVerb::Add;
        request.command.sheet = sheet;
        request.input = text;
        return m_client.send(request, 10000);
    }

    // The same from the thread that serves the socket: its events run until the answer is in.
    InstanceClient::Result addServing(const QByteArray& text, const QString& sheet = {}) const
    {
        auto work = std::async(std::launch::async, [&] { return add(text, sheet); });
        waitUntil([&] { return work.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 15000);
        return work.get();
    }

private:
    InstanceClient m_client;
};

} // namespace corvane::test
