/*
 * Maps imaging result codes to the texts shown in failure boxes. Any code without a text of its
 * own, success included, yields an empty string.
 */
#include "picture/ImagingResult.h"

namespace corvane {

QString imagingFailureTitle()
{
    return QStringLiteral("Error encountered!");
}

QString imagingFailureText(int result)
{
    switch (result) {
    case ImagingNoFile:
        return QStringLiteral("Cannot find file");
    case ImagingTooLarge:
        return QStringLiteral("Not enough memory");
    case ImagingBadFormat:
        return QStringLiteral("Cannot load file");
    default:
        return {};
    }
}

} // namespace corvane
