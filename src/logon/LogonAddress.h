#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// The web site a logon set opens: only an http or https address with a host, taken as it stands (no scheme
// is added); anything else is refused.
std::optional<QUrl> logonWebAddress(const QString& address);

// The warning for a refused address; the address is shown, shortened when it is long.
QString refusedAddressText(const QString& address);

} // namespace corvane
