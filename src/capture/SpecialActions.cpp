/*
 * Carries out the special function buttons through a ShellPort. The static helpers turn clip text
 * into a web URL, a mailto URL holding only the address, or a string of dial characters. The
 * instance methods hand the result to the shell and report whether it went out. Run and Open use
 * the command and path parsing of the special-buttons module, with the environment given at
 * construction used to expand %NAME% parts. Only dialling shows a warning, through UserMessages,
 * when it fails.
 */
#include "capture/SpecialActions.h"

#include "capture/SpecialButtons.h"
#include "foundation/UserMessages.h"
#include "platform/ShellPort.h"

namespace corvane {

namespace {

const QString dialCharacters = QStringLiteral("1234567890,?*#");

} // namespace

SpecialActions::SpecialActions(ShellPort& shell, UserMessages& messages, QProcessEnvironment environment)
    : m_shell(shell)
    , m_messages(messages)
    , m_environment(std::move(environment))
{ }

QUrl SpecialActions::webAddress(const QString& address)
{
    QString text = address.trimmed();
    const QString lower = text.toLower();
    if (!lower.startsWith(QLatin1StringView("http://")) && !lower.startsWith(QLatin1StringView("https://"))) {
        text.prepend(QLatin1StringView("http://"));
    }
    return QUrl(text, QUrl::TolerantMode);
}

QUrl SpecialActions::mailAddress(const QString& address)
{
    QString text = address.trimmed();
    if (text.startsWith(QLatin1StringView("mailto:"), Qt::CaseInsensitive)) {
        // Seven is the length of "mailto:", which is removed in any case.
        text.remove(0, 7);
    }
    // Header fields after "?" (attachments, body, further recipients) are not the address.
    const qsizetype query = text.indexOf(u'?');
    if (query >= 0) {
        text.truncate(query);
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Only the bare address becomes the path, so an empty address yields an empty path, and
    // sendMail then fails without calling the shell.
    url.setPath(text);
    return url;
}

QString SpecialActions::dialDigits(const QString& phone)
{
    QString digits;
    for (QChar c : phone) {
        // Keeps only the characters of dialCharacters: "(555) 123-4567" becomes "5551234567".
        if (dialCharacters.contains(c)) {
            digits += c;
        }
    }
    return digits;
}

bool SpecialActions::openUrl(const QString& address)
{
    const QUrl url = webAddress(address);
    return url.isValid() && m_shell.openUrl(url);
}

bool SpecialActions::sendMail(const QString& address)
{
    const QUrl url = mailAddress(address);
    return !url.path().isEmpty() && m_shell.openUrl(url);
}

bool SpecialActions::dialNumber(const QString& phone)
{
    const QString digits = dialDigits(phone);
    if (digits.isEmpty()) {
        // A number with no dialable character is reported without calling the shell.
        m_messages.warning(DialErrorPrefix + InvalidNumber);
        return false;
    }
    if (!m_shell.dial(digits)) {
        m_messages.warning(DialErrorPrefix + NoDialer);
        return false;
    }
    return true;
}

bool SpecialActions::runCommand(const QString& clipText)
{
    const auto command = programCommand(clipText, m_environment);
    // No command, when the clip is not a file location or names no program, means false without
    // starting anything.
    return command && m_shell.startProgram(command->program, command->arguments, command->workingFolder);
}

bool SpecialActions::openLocation(const QString& clipText)
{
    const QString path = locationPath(clipText, m_environment);
    // An empty path after expansion means false without calling the shell.
    return !path.isEmpty() && m_shell.openPath(path);
}

} // namespace corvane
