#pragma once

#include "gui/common/HelpText.h"

namespace corvane {

// The help of the general options dialog for a help key ("startmenu", "frame8", ...); empty when unknown.
HelpText generalOptionsHelp(const QString& key);
// The help of the view options dialog for a help key ("slotnos", "dos", "keyboard0", ...).
HelpText viewOptionsHelp(const QString& key);

} // namespace corvane
