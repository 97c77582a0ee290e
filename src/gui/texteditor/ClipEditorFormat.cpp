// The Format menu (font, tools bar or menu) and the File menu's printing.
#include "foundation/OptionsRecord.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipTextBox.h"
#include "gui/texteditor/ClipTextPrinter.h"

#include <QFontDialog>
#include <QMenu>
#include <QPrintDialog>

#include <cmath>

namespace corvane {

namespace {
// Used when the options record holds a blank font name.
const QString FallbackFont = QStringLiteral("MS Sans Serif");
// Used when the stored size is zero or negative.
constexpr int FallbackFontSize = 8;
} // namespace

void ClipEditor::applyFont()
{
    // Trimmed so that a name of only spaces counts as blank and gets the fallback font.
    const QString name = m_options.editorFontName.trimmed();
    QFont font(name.isEmpty() ? FallbackFont : name);
    font.setPointSize(m_options.editorFontSize > 0 ? m_options.editorFontSize : FallbackFontSize);
    // The record stores each style as an integer flag, and any non-zero value turns the style on.
    font.setBold(m_options.editorFontBold != 0);
    font.setItalic(m_options.editorFontItalic != 0);
    font.setUnderline(m_options.editorFontUnderline != 0);
    font.setStrikeOut(m_options.editorFontStrikethru != 0);
    m_text->setFont(font);
}

void ClipEditor::chooseFont()
{
    bool ok = false;
    // The dialog starts from the box's current font; if it is cancelled, neither the font nor the
    // options change.
    const QFont chosen = QFontDialog::getFont(&ok, m_text->font(), this);
    if (!ok) {
        return;
    }
    m_text->setFont(chosen);
    m_options.editorFontName = chosen.family();
    // Rounded to the nearest whole point, so 10.5 is stored as 11.
    m_options.editorFontSize = static_cast<std::int16_t>(std::lround(chosen.pointSizeF()));
    // Any weight heavier than Normal is stored as bold, so a medium font comes back from applyFont
    // as plain bold.
    m_options.editorFontBold = chosen.weight() > QFont::Normal ? 1 : 0;
    m_options.editorFontItalic = chosen.italic() ? 1 : 0;
    m_options.editorFontStrikethru = chosen.strikeOut() ? 1 : 0;
    m_options.editorFontUnderline = chosen.underline() ? 1 : 0;
    // saveOptions is optional in the host; when it is unset, the change stays only in memory.
    if (m_host.saveOptions) {
        m_host.saveOptions();
    }
}

void ClipEditor::setUseToolsBar(bool bar)
{
    m_toolsFrame->setVisible(bar);
    // The bar and the Tools menu stand in for each other, so exactly one of them is shown.
    m_toolsMenu->menuAction()->setVisible(!bar);
    const std::uint8_t stored = bar ? 1 : 0;
    // Writes and saves only on a real change, so repeating the current choice touches nothing.
    if (m_options.editorUseTools != stored) {
        m_options.editorUseTools = stored;
        if (m_host.saveOptions) {
            m_host.saveOptions();
        }
    }
}

void ClipEditor::print(QPageLayout::Orientation orientation)
{
    // An empty clip opens no print dialog.
    if (currentText().isEmpty()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The orientation is set before the dialog so that the dialog opens with it.
    printer.setPageOrientation(orientation);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        printTo(printer);
    }
}

bool ClipEditor::printTo(QPrinter& printer) const
{
    // Returns the printer's result, which print() ignores.
    return ClipTextPrinter::print(printer, currentText(), m_text->font());
}

} // namespace corvane
