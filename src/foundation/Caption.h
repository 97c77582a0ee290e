#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace corvane {

class SheetNames;

// The English ordinal suffix of a day of the month: "st", "nd", "rd" or "th".
QString ordinalSuffix(int day);

// "5:07 pm - Fri Dec 11th  2026": the clock part of the main window caption.
QString clockText(const QDateTime& time, const QLocale& locale);

// The sheet part of the caption: " <name>   -   ", or the special sheet's title.
QString sheetCaptionPart(int sheet, const SheetNames& names);

// "View 1  -   Sheet 1   -   <product>          <clock>".
QString mainCaption(int viewIndex,
                    int sheet,
                    const SheetNames& names,
                    const QString& productName,
                    const QDateTime& time,
                    const QLocale& locale);

} // namespace corvane
