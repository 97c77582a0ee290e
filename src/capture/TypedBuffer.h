#pragma once

#include <QString>

#include <string>

namespace corvane {

// The last characters typed in any program, kept only in memory for macro detection.
class TypedBuffer
{
public:
    static constexpr std::size_t Capacity = 20;

    void add(char32_t character);
    void removeLast();
    void clear() { m_characters.clear(); }

    bool endsWith(const QString& text) const;
    bool isEmpty() const { return m_characters.empty(); }
    QString text() const;

private:
    std::u32string m_characters;
};

} // namespace corvane
