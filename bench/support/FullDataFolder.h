#pragma once

#include <QString>

namespace corvane::bench {

// Fills a data folder with full sheets 0..sheets-1 and a full clipboard area: one clip in fifty holds a
// picture of about 300 KB, the others texts of 200 to 3,000 characters; plus the settings files, 600 bytes
// each. Gives the folder.
QString fillFullDataFolder(const QString& dataFolder, int sheets);

} // namespace corvane::bench
