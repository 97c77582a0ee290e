/*
 * Sets up the instance's command line: limits read from the environment size the request limit,
 * and the server passes each request to InstanceCommands.
 */
#include "commandline/CommandLineController.h"

#include "cli/CliLimits.h"

namespace corvane {

namespace {
// Room for the command's own fields beside the text of "add".
constexpr qint64 RequestOverhead = 64 * 1024;
} // namespace

// Members are initialised in declaration order, so m_limits and m_commands exist before m_server.
// A clip limit of 1 MiB allows 1,048,576 + 65,536 = 1,114,112 bytes per request.
CommandLineController::CommandLineController(SingleInstance& instance,
                                             AppContext& context,
                                             InstanceCommandEngines engines,
                                             InstanceCommandHooks hooks)
    : m_limits(clipboardLimitsFromEnvironment())
    , m_commands(context, engines, m_limits, std::move(hooks))
    , m_server(
          instance,
          {m_limits.clipBytes + RequestOverhead},
          [this](const InstanceRequest& request, const InstanceServer::ClientWaiting& clientWaiting) {
              return m_commands.run(request, clientWaiting);
          },
          [this](const InstanceRequest& request) { return m_commands.runsAlone(request); })
{ }

} // namespace corvane
