#pragma once

#include "foundation/AppContext.h"
#include "gui/common/FormStyle.h"

namespace corvane {

// How the program's forms are dressed now: the list font, the bold setting and the screen scale.
inline FormStyle formStyleOf(const AppContext& context)
{
    return {context.options.listFont(), context.options.boldFont != 0, context.screenScale};
}

} // namespace corvane
