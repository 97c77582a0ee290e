/*
 * Checks a logon set's web address before it is opened, and words the warning shown when it is
 * refused; both functions work only on the text they are given.
 */
#include "logon/LogonAddress.h"

namespace corvane {

namespace {

constexpr qsizetype ShownAddressLength = 200;

} // namespace

std::optional<QUrl> logonWebAddress(const QString& address)
{
    // Any white space or control character refuses the address before QUrl parses it; StrictMode
    // then refuses other malformed text.
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            return std::nullopt;
        }
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

QString refusedAddressText(const QString& address)
{
    // An address of 201 characters shows as its first 200 followed by an ellipsis; one of 200 or
    // fewer is shown whole.
    const QString shown
        = address.size() > ShownAddressLength ? address.left(ShownAddressLength) + QChar(0x2026) : address;
    return QStringLiteral("The web site of this logon set was not opened:\r\n\r\n%1\r\n\r\n"
                          "Only addresses starting with http: or https: are opened.")
        .arg(shown);
}

} // namespace corvane
