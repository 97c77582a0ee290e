/*
 * Reads, writes and searches the macro table, a file of fixed 24-byte records, each holding a
 * 20-byte ANSI abbreviation followed by two 16-bit integers, the cell and the slot label.
 * decodeMacroRecords keeps only records with a usable cell, label and abbreviation. saveMacros
 * builds the records from the sheet by asking for each slot label's text and whether its cell
 * holds a clip, mapping labels to cells with macroSlotCell. matchingMacro tests a typed buffer
 * against the loaded table in table order.
 */
#include "capture/MacroTable.h"

#include "capture/TypedBuffer.h"
#include "foundation/ByteIO.h"
#include "foundation/DataFiles.h"
#include "foundation/ViewRecord.h"

namespace corvane {

namespace {

constexpr int LastCell = 532;
constexpr int LabelsPerBlock = 36;
// Cell of the first slot label of each block of 36 labels, minus that label's index.
constexpr int blockOffsets[] = {99, 187, 275, 363};

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    // Removes the blank padding of the fixed-width field; only spaces are removed, tabs stay.
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    text.truncate(end);
    return text;
}

} // namespace

QString macroFilePath(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("Group21/") + MacroFile::Name;
}

int macroSlotCell(int label)
{
    if (label < MacroFile::FirstLabel || label > MacroFile::LastLabel || label % LabelsPerBlock == 0) {
        return 0;
    }
    // Labels that are multiples of 36 are block headings and were rejected above. Example: label 1
    // gives 1 + 99 = 100, label 37 gives 37 + 187 = 224, label 143 gives 143 / 36 = 3 and so 143 +
    // 363 = 506.
    return label + blockOffsets[label / LabelsPerBlock];
}

QList<MacroRecord> decodeMacroRecords(const QByteArray& bytes)
{
    QList<MacroRecord> records;
    ByteReader reader(bytes);
    // Reading stops once fewer than 24 bytes remain, so a truncated last record is dropped.
    while (reader.canRead(MacroFile::RecordSize)) {
        MacroRecord record;
        record.abbreviation = withoutTrailingBlanks(reader.ansi(MacroFile::AbbreviationWidth));
        record.cell = reader.i16();
        record.label = reader.i16();
        // A blank abbreviation would stand at the end of anything typed and fire on every key.
        if (record.cell >= 0 && record.cell <= LastCell && record.label >= MacroFile::FirstLabel
            && record.label <= MacroFile::LastLabel && !record.abbreviation.isEmpty()) {
            records.append(record);
        }
    }
    return records;
}

QByteArray encodeMacroRecords(const QList<MacroRecord>& records)
{
    ByteWriter writer;
    for (const MacroRecord& record : records) {
        writer.ansi(record.abbreviation, MacroFile::AbbreviationWidth);
        writer.i16(static_cast<std::int16_t>(record.cell));
        writer.i16(static_cast<std::int16_t>(record.label));
    }
    return writer.bytes();
}

QList<MacroRecord> loadMacros(DataFiles& files, const QString& dataFolder, int currentView)
{
    // While the macro view is shown, no abbreviation can fire.
    if (currentView == ViewRecord::MacroView) {
        return {};
    }
    return decodeMacroRecords(files.read(macroFilePath(dataFolder)));
}

void saveMacros(DataFiles& files,
                const QString& dataFolder,
                const std::function<QString(int)>& labelText,
                const std::function<bool(int)>& cellHoldsClip)
{
    QList<MacroRecord> records;
    for (int label = MacroFile::FirstLabel; label <= MacroFile::LastLabel; ++label) {
        const int cell = macroSlotCell(label);
        const QString abbreviation = withoutTrailingBlanks(labelText(label));
        // Heading labels map to cell 0 and are skipped; records are written in label order, which
        // becomes the matching order after loading.
        if (cell != 0 && !abbreviation.isEmpty() && cellHoldsClip(cell)) {
            records.append({abbreviation, cell, label});
        }
    }
    files.write(macroFilePath(dataFolder), encodeMacroRecords(records));
}

const MacroRecord* matchingMacro(const QList<MacroRecord>& table, const TypedBuffer& typed)
{
    for (const MacroRecord& record : table) {
        // The first match in table order wins, so if "ab" comes before "cab", typing "cab" fires
        // "ab".
        if (typed.endsWith(record.abbreviation)) {
            return &record;
        }
    }
    return nullptr;
}

} // namespace corvane
