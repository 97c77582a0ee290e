#pragma once

#include "QStringPrinter.h"
#include "platform/fake/FakeKeyboard.h"

#include <QString>
#include <QStringList>

namespace corvane::test {

// The recorded key stream as text: "D17" a key down, "U17" a key up, a character as itself.
inline QString keyEventText(const QList<FakeKeyboard::Event>& events)
{
    QStringList parts;
    for (const FakeKeyboard::Event& event : events) {
        switch (event.kind) {
        case FakeKeyboard::Event::Press:
            parts.append(QStringLiteral("D%1").arg(event.virtualKey));
            break;
        case FakeKeyboard::Event::Release:
            parts.append(QStringLiteral("U%1").arg(event.virtualKey));
            break;
        case FakeKeyboard::Event::Character:
            parts.append(QString::fromUcs4(&event.character, 1));
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace corvane::test
