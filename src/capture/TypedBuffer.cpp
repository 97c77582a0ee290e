/*
 * Keeps the last Capacity typed characters as whole UTF-32 code points, so comparisons never split
 * a character into UTF-16 halves.
 */
#include "capture/TypedBuffer.h"

#include <QList>

namespace corvane {

void TypedBuffer::add(char32_t character)
{
    m_characters.push_back(character);
    // Drops the oldest characters so that at most Capacity remain: with Capacity 20, adding a 21st
    // character erases the first.
    if (m_characters.size() > Capacity) {
        m_characters.erase(0, m_characters.size() - Capacity);
    }
}

void TypedBuffer::removeLast()
{
    if (!m_characters.empty()) {
        m_characters.pop_back();
    }
}

bool TypedBuffer::endsWith(const QString& text) const
{
    const QList<uint> wanted = text.toUcs4();
    const auto size = static_cast<std::size_t>(wanted.size());
    // An empty text never matches, and neither does one longer than the buffer.
    if (size == 0 || size > m_characters.size()) {
        return false;
    }
    return std::equal(wanted.cbegin(), wanted.cend(), m_characters.cend() - static_cast<std::ptrdiff_t>(size));
}

QString TypedBuffer::text() const
{
    return QString::fromUcs4(m_characters.data(), static_cast<qsizetype>(m_characters.size()));
}

} // namespace corvane
