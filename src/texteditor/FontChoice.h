#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// The font families the cell font dialog offers: sorted without regard to case, each once, without the
// families that draw cells badly and those that latin() says cannot show Latin text.
QStringList offeredFonts(const QStringList& families, const std::function<bool(const QString&)>& latin);

} // namespace corvane
