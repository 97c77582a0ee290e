/*
 * Decodes arbitrary bytes as fixed-size macro records. Records cannot outnumber whole records in
 * the input. Each must have a non-empty abbreviation with no trailing space, a cell in 0..532 and
 * a label in range. The result must then encode without crashing.
 */
#include "capture/MacroTable.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace corvane;

// Whatever the bytes, only usable records come out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<MacroRecord> records = decodeMacroRecords(bytes);
    // Input shorter than RecordSize allows zero records.
    if (records.size() > bytes.size() / MacroFile::RecordSize) {
        __builtin_trap();
    }
    for (const MacroRecord& record : records) {
        if (record.abbreviation.isEmpty() || record.abbreviation.endsWith(QLatin1Char(' ')) || record.cell < 0
            || record.cell > 532 || record.label < MacroFile::FirstLabel || record.label > MacroFile::LastLabel) {
            __builtin_trap();
        }
    }
    encodeMacroRecords(records);
    return 0;
}
