#pragma once

#include <QString>

namespace corvane {

// Where the program is installed decides its name and where its data lives.
enum class Edition { HardDisk, Portable, U3 };

Edition editionFromCode(const QString& code); // "HD", "PO", "U3"; anything else is Portable
QString editionCode(Edition edition);
QString productName(Edition edition);

} // namespace corvane
