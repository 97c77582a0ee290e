#pragma once

#include <QString>

namespace corvane {

// The marker a special text clip's stored text begins with.
namespace ClipMarker {
inline const QString Encrypted = QStringLiteral(" $$Encrypted$$ ");
inline const QString DateStamp = QStringLiteral("$$DateStampClip$$");
inline const QString LogonSet = QStringLiteral("-Begin Logon Clip-");
} // namespace ClipMarker

} // namespace corvane
