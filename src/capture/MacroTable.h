#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace corvane {

class DataFiles;
class TypedBuffer;

// An abbreviation that stands for the clip in one cell of the macro sheet.
struct MacroRecord
{
    QString abbreviation; // trailing blanks removed, never empty
    int cell = 0;
    int label = 0; // the slot label, 1..143

    bool operator==(const MacroRecord&) const = default;
};

namespace MacroFile {
inline const QString Name = QStringLiteral("Macros.dat");
constexpr int RecordSize = 24;
constexpr int AbbreviationWidth = 20;
constexpr int FirstLabel = 1;
constexpr int LastLabel = 143;
} // namespace MacroFile

// "Macros.dat" in the macro sheet's folder.
QString macroFilePath(const QString& dataFolder);

// The cell of the macro sheet that slot label i belongs to; 0 for the heading labels 0, 36, 72, 108.
int macroSlotCell(int label);

// The records of Macros.dat that can be used: cell 0..532, label 1..143, an abbreviation that is not
// blank. A trailing part shorter than a record is ignored.
QList<MacroRecord> decodeMacroRecords(const QByteArray& bytes);
QByteArray encodeMacroRecords(const QList<MacroRecord>& records);

// The macro table of the current view: empty in the macro view, where macros are being edited.
QList<MacroRecord> loadMacros(DataFiles& files, const QString& dataFolder, int currentView);

// Writes a record for every slot label with text whose cell holds a clip.
void saveMacros(DataFiles& files,
                const QString& dataFolder,
                const std::function<QString(int label)>& labelText,
                const std::function<bool(int cell)>& cellHoldsClip);

// The first macro whose abbreviation stands at the end of what was typed; null when none.
const MacroRecord* matchingMacro(const QList<MacroRecord>& table, const TypedBuffer& typed);

} // namespace corvane
