/*
 * Turns a check-box change in either clean-up dialog into a change of the shared options record
 * and writes it out at once through TxtOptionsFiles, and maps dialog keys to options. The editor
 * holds references to the record and to the file writer, so both must outlive it. The target fixed
 * at construction decides which file each change goes to.
 */
#include "texttools/TxtOptionsEditor.h"

#include "texttools/TxtOptionsFiles.h"

#include <Qt>

namespace corvane {

TxtOptionsEditor::TxtOptionsEditor(Target target, TxtOptions& record, TxtOptionsFiles& files, int currentView)
    : m_target(target)
    , m_record(record)
    , m_files(files)
    , m_currentView(currentView)
{ }

void TxtOptionsEditor::setOption(TxtOptions::Option option, bool on, bool modifierHeld)
{
    // The record changes before any save, so every save below writes the new value.
    m_record.set(option, on);
    // The auto-clean record has its own file, so a held modifier has no effect there.
    if (m_target == Target::AutoClean) {
        m_files.saveAutoClean(m_record);
        return;
    }
    m_files.saveViewTxt(m_currentView, m_record);
    // The current view's own record is saved first; the copy into the ordinary views only follows
    // when a modifier is held.
    if (modifierHeld) {
        m_files.saveOptionToOrdinaryViews(option, m_record);
    }
}

std::optional<TxtOptions::Option> TxtOptionsEditor::optionForKey(int qtKey)
{
    // Any key not listed gives no option, so the caller can ignore it.
    switch (qtKey) {
    case Qt::Key_Home:
    case Qt::Key_E:
        return TxtOptions::EmailChevrons;
    case Qt::Key_End:
    case Qt::Key_P:
        return TxtOptions::Proper;
    case Qt::Key_A:
        return TxtOptions::HighAscii;
    case Qt::Key_B:
        return TxtOptions::BlankLines;
    case Qt::Key_D:
        return TxtOptions::ParagraphLines;
    case Qt::Key_H:
        return TxtOptions::Html;
    case Qt::Key_L:
        return TxtOptions::Lower;
    case Qt::Key_R:
        return TxtOptions::SingleReturns;
    case Qt::Key_S:
        return TxtOptions::Spaces;
    case Qt::Key_U:
        return TxtOptions::Upper;
    case Qt::Key_W:
        return TxtOptions::WordWrap;
    default:
        return std::nullopt;
    }
}

} // namespace corvane
