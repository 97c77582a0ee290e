/*
 * Reads and writes the auto-clean options record as a file in the data folder and passes the
 * per-view Txt records on to Settings, which it builds afresh for each save over the same
 * DataFiles and folder. It also maps each option to a short text key and back. Paths are the
 * folder string with the file name appended, so the folder must end in a separator.
 */
#include "texttools/TxtOptionsFiles.h"

#include "foundation/DataFiles.h"
#include "foundation/Settings.h"

#include <array>

namespace corvane {

namespace {

// The n-th key belongs to the option whose value is n, so the order must follow the Option enum;
// more entries than OptionCount do not compile.
constexpr std::array<const char*, TxtOptions::OptionCount> optionKeys {
    "eml",
    "html",
    "ascii",
    "single",
    "wr",
    "spaces",
    "blanks",
    "lf",
    "upper",
    "lower",
    "proper",
};

} // namespace

TxtOptionsFiles::TxtOptionsFiles(DataFiles& files, QString dataFolder)
    : m_files(files)
    , m_dataFolder(std::move(dataFolder))
{ }

TxtOptions TxtOptionsFiles::loadAutoClean(const TxtOptions& inMemory)
{
    const QString path = m_dataFolder + AutoCleanFile;
    QByteArray bytes = m_files.read(path);
    // A length other than TxtOptions::Size is not decoded; the in-memory record is written over
    // the file, and the returned record comes from it.
    if (bytes.size() != TxtOptions::Size) {
        bytes = inMemory.encode();
        m_files.write(path, bytes);
    }
    TxtOptions record = TxtOptions::decode(bytes);
    // Only the returned copy is cleared, so the file keeps its stored AutoStrip value.
    record.autoStrip = 0;
    return record;
}

void TxtOptionsFiles::saveAutoClean(const TxtOptions& record)
{
    m_files.write(m_dataFolder + AutoCleanFile, record.encode());
}

void TxtOptionsFiles::saveViewTxt(int viewIndex, const TxtOptions& record)
{
    Settings(m_files, m_dataFolder).saveTxtOptions(viewIndex, record);
}

void TxtOptionsFiles::saveOptionToOrdinaryViews(TxtOptions::Option option, const TxtOptions& current)
{
    Settings(m_files, m_dataFolder).writeTxtOptionToOrdinaryViews(option, current);
}

std::optional<TxtOptions::Option> txtOptionFromKey(const QString& key)
{
    // Exact, case-sensitive comparison; for example "wr" is found at index 4 and gives option 4.
    for (std::size_t n = 0; n < optionKeys.size(); ++n) {
        if (key == QLatin1StringView(optionKeys[n])) {
            return static_cast<TxtOptions::Option>(n);
        }
    }
    return std::nullopt;
}

QString txtOptionKey(TxtOptions::Option option)
{
    // The option is used directly as the array index, so it must lie below OptionCount.
    return QLatin1StringView(optionKeys[option]);
}

} // namespace corvane
