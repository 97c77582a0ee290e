#pragma once

#include <QMap>
#include <QString>

#include <cstdint>

namespace corvane {

// Ids of named clipboard formats, from 0xC000 up, stable for the run: the same name always gets the same id.
class FormatRegistry
{
public:
    std::uint32_t registerFormat(const QString& name);
    // The name of a registered id; empty for any other id.
    QString name(std::uint32_t id) const { return m_ids.key(id); }

private:
    QMap<QString, std::uint32_t> m_ids;
};

} // namespace corvane
