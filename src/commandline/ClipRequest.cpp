#include "commandline/ClipRequest.h"

#include "foundation/PrintableText.h"

namespace corvane {

namespace {

// A sheet name has 20 characters and a caption about a line; longer ones were not written by this program.
constexpr qsizetype MaxShownSheetName = 40;
constexpr qsizetype MaxShownCaption = 100;

} // namespace

QString ClipRequest::whoAsks() const
{
    const QString where = sheetName.isEmpty()
        ? QStringLiteral("the clipboard area")
        : QStringLiteral("sheet \"%1\"").arg(printableText(sheetName, MaxShownSheetName));
    return QStringLiteral("A command-line program asks for the encrypted clip in cell %1 of %2, \"%3\".\n\n"
                          "Program: %4")
        .arg(printableText(cell, MaxShownSheetName),
             where,
             printableText(caption, MaxShownCaption),
             program.description());
}

QString ClipRequest::question() const
{
    return whoAsks() + QStringLiteral("\n\nGive the clip to this program?");
}

QString ClipRequest::logOnReason() const
{
    return whoAsks() + QStringLiteral("\n\nType your master password to give it the clip, or Cancel to refuse.");
}

} // namespace corvane
