/*
 * Hands out ids from FirstRegistered in order of first registration: the first name gets 0xC000,
 * the next new one 0xC001, and a repeated name gets its old id.
 */
#include "platform/FormatRegistry.h"

#include "platform/ClipboardPort.h"

namespace corvane {

std::uint32_t FormatRegistry::registerFormat(const QString& name)
{
    const auto it = m_ids.constFind(name);
    if (it != m_ids.constEnd()) {
        return it.value();
    }
    const auto id = ClipFormatId::FirstRegistered + static_cast<std::uint32_t>(m_ids.size());
    m_ids.insert(name, id);
    return id;
}

} // namespace corvane
