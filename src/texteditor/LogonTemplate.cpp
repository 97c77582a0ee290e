/*
 * Builds the fixed text offered in an empty encrypted clip, and the short explanation of logon and
 * clip sets.
 */
#include "texteditor/LogonTemplate.h"

#include <QStringList>

namespace corvane::LogonTemplate {

QString text()
{
    // Each entry is one line, and an empty QString gives a blank line. The join below adds every
    // line break, so no entry holds a break of its own.
    const QStringList lines {
        QStringLiteral("-Begin Logon Clip-"),
        QStringLiteral("URL="),
        QStringLiteral("Word/PIN 1="),
        QStringLiteral("Word/PIN 2="),
        QString(),
        QStringLiteral("-End Logon Clip-"),
        QString(),
        QStringLiteral("NOTES"),
        QStringLiteral("The first and last lines must not be changed."),
        QStringLiteral("The URL= line is for a web site to open."),
        QStringLiteral("The PIN/Word lines are for words or pins from which you have to choose "
                       "characters by number."),
        QStringLiteral("URL or PIN/Word lines which are not required should not be removed. "),
        QStringLiteral("Between Word/PIN 2 and -End Logon Clip- you can have up to 20 lines each of "
                       "which holds a clip. If you do not want the clip to show on screen separate the "
                       "text to show from the text to paste by an = sign, otherwise, just type the clip."),
        QString(),
        QStringLiteral("FOR EXAMPLE"),
        QStringLiteral("-Begin Logon Clip-"),
        QStringLiteral("URL=https://www.example.com/sign-in"),
        QStringLiteral("PIN/Word 1=482916"),
        QStringLiteral("PIN/Word 2="),
        QStringLiteral("User name=sample.user"),
        QStringLiteral("Password=Correct-Horse-Battery"),
        QStringLiteral("Account number=00000000"),
        QStringLiteral("First school=Example Primary"),
        QStringLiteral("Favourite colour=Teal"),
        QStringLiteral("-End Logon Clip-"),
        QString(),
        QStringLiteral("You can also use this template to create a single clip for all your form filling. "
                       "Just leave lines 2, 3 and 4 and insert up to 20 lines with "
                       "your name, address and credit card details Etc. "),
        QString(),
        QStringLiteral("FOR EXAMPLE"),
        QStringLiteral("-Begin Logon Clip-"),
        QStringLiteral("URL="),
        QStringLiteral("Word/PIN 1="),
        QStringLiteral("Word/PIN 2="),
        QStringLiteral("First name=Sam"),
        QStringLiteral("Surname=Sample"),
        QStringLiteral("Address 1=1 Example Street"),
        QStringLiteral("Address 2=Sampletown"),
        QStringLiteral("Address 3=AB1 2CD"),
        QStringLiteral("Card number=0000 0000 0000 0000"),
        QStringLiteral("Security code=000"),
        QStringLiteral("Phone=0100 000000"),
        QStringLiteral("Mobile=0700 000000"),
        QStringLiteral("sam.sample@example.com"),
        QStringLiteral("-End Logon Clip-"),
    };
    // Joined with CR LF and with no break after the last line, so the text ends on the end marker.
    return lines.join(QStringLiteral("\r\n"));
}

QString explanation()
{
    // The two explanations sit in one literal, separated by a blank line made of CR LF twice.
    return QStringLiteral(
        "A logon set opens a web site and shows a small window from which your user name, password and "
        "other log-on details are typed into it, one click each.\r\n\r\n"
        "A clip set keeps up to 20 clips in one encrypted clip, ready to be typed into a form.");
}

} // namespace corvane::LogonTemplate
