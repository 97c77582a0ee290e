/*
 * Maps editions to their two-letter codes and product names, and codes back to editions.
 */
#include "foundation/Edition.h"

namespace corvane {

Edition editionFromCode(const QString& code)
{
    // Comparison is exact and case-sensitive, so "hd" or an empty code gives Portable, just as
    // "PO" does.
    if (code == QLatin1String("HD")) {
        return Edition::HardDisk;
    }
    if (code == QLatin1String("U3")) {
        return Edition::U3;
    }
    return Edition::Portable;
}

QString editionCode(Edition edition)
{
    switch (edition) {
    case Edition::HardDisk:
        return QStringLiteral("HD");
    case Edition::U3:
        return QStringLiteral("U3");
    case Edition::Portable:
        // Portable leaves the switch, so it and any out-of-range value return "PO".
        break;
    }
    return QStringLiteral("PO");
}

QString productName(Edition edition)
{
    switch (edition) {
    case Edition::HardDisk:
        return QStringLiteral("Corvane");
    case Edition::U3:
        return QStringLiteral("Corvane for U3");
    case Edition::Portable:
        break;
    }
    return QStringLiteral("Corvane Portable");
}

} // namespace corvane
