#include "platform/fake/FakeClipboard.h"

namespace corvane {

bool FakeClipboard::open()
{
    if (m_locked) {
        return false;
    }
    m_isOpen = true;
    return true;
}

QList<ClipFormat> FakeClipboard::formats()
{
    QList<ClipFormat> list;
    for (const auto& item : m_content) {
        list.append(item.format);
    }
    return list;
}

std::optional<QByteArray> FakeClipboard::read(std::uint32_t formatId)
{
    if (m_unreadable.contains(formatId)) {
        return std::nullopt;
    }
    for (const auto& item : m_content) {
        if (item.format.id == formatId) {
            return item.bytes;
        }
    }
    return std::nullopt;
}

bool FakeClipboard::isAvailable(std::uint32_t formatId)
{
    for (const auto& item : m_content) {
        if (item.format.id == formatId) {
            return true;
        }
    }
    return false;
}

bool FakeClipboard::put(const QList<ClipFormatData>& formats)
{
    if (m_locked) {
        return false;
    }
    m_content = formats;
    m_owner = QStringLiteral("self");
    ++m_putCount;
    notify();
    return true;
}

bool FakeClipboard::add(const ClipFormatData& format)
{
    if (m_locked) {
        return false;
    }
    m_content.append(format);
    notify();
    return true;
}

std::uint32_t FakeClipboard::registerFormat(const QString& name)
{
    return m_registry.registerFormat(name);
}

QString FakeClipboard::formatName(std::uint32_t formatId)
{
    return m_registry.name(formatId);
}

void FakeClipboard::setForeign(const QList<ClipFormatData>& formats, const QString& owner)
{
    m_content = formats;
    m_owner = owner;
    notify();
}

void FakeClipboard::notify()
{
    if (m_changeHandler) {
        m_changeHandler();
    }
}

} // namespace corvane
