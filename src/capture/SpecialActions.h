#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

namespace corvane {

class ShellPort;
class UserMessages;

// What the special function buttons do, through the desktop shell. Programs start with an argument list,
// never through a shell; mail gets nothing but the address.
class SpecialActions
{
public:
    SpecialActions(ShellPort& shell,
                   UserMessages& messages,
                   QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

    // "Net": a web address, "http://" put in front when it has no http or https scheme.
    bool openUrl(const QString& address);
    // "Eml": a mailto: link that holds the address alone.
    bool sendMail(const QString& address);
    // "Dial": the number's digits and ",?*#"; a failure is reported in a warning box.
    bool dialNumber(const QString& phone);
    // "Run": the program of the clip's first line with its arguments, in the program's folder.
    bool runCommand(const QString& clipText);
    // "Open": the file or folder of the clip's first line, with the desktop's handler.
    bool openLocation(const QString& clipText);

    static QUrl webAddress(const QString& address);
    static QUrl mailAddress(const QString& address);
    static QString dialDigits(const QString& phone);

    static inline const QString DialErrorPrefix = QStringLiteral("Error dialing number : ");
    static inline const QString NoDialer
        = QStringLiteral("No Windows Telephony dialing application is running and none could be started.");
    static inline const QString InvalidNumber = QStringLiteral("The phone number is not valid.");

private:
    ShellPort& m_shell;
    UserMessages& m_messages;
    QProcessEnvironment m_environment;
};

} // namespace corvane
