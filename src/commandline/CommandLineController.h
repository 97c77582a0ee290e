#pragma once

#include "cli/InstanceServer.h"
#include "commandline/InstanceCommands.h"

namespace corvane {

class SingleInstance;

// The command line in the running instance: its requests arrive through the single-instance socket and
// are carried out on this run's engines.
class CommandLineController
{
public:
    CommandLineController(SingleInstance& instance,
                          AppContext& context,
                          InstanceCommandEngines engines,
                          InstanceCommandHooks hooks);

private:
    ClipboardLimits m_limits;
    InstanceCommands m_commands;
    InstanceServer m_server;
};

} // namespace corvane
