#pragma once

#include <QStringView>

namespace corvane {

// The virtual-key code of a key name of the key-sequence language ("TAB", "F5", "NUMPAD0", ...),
// compared without regard to case; 0 when the name is not a key name.
int keyNameCode(QStringView name);

} // namespace corvane
