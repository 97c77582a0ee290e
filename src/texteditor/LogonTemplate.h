#pragma once

#include <QString>

namespace corvane {

// The template offered in an empty encrypted clip: a logon set block, notes on its lines, and two examples
// with neutral sample data. Lines end with CR LF.
namespace LogonTemplate {

inline const QString OfferText = QStringLiteral("Click here for logon and clip sets. Otherwise just start to type");
inline const QString WhatIsText = QStringLiteral("What is a logon or clip set?");

QString text();
// The two explanations under "What is a logon or clip set?".
QString explanation();

} // namespace LogonTemplate

} // namespace corvane
