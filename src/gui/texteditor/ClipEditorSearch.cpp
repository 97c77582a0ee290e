// Find, Find Next and Replace in the editor's text, with the search the main window shares.
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipTextBox.h"

namespace corvane {

void ClipEditor::openFind()
{
    // The modal form edits the shared search state, so the main window sees the same search text.
    FindForm form(FindForm::Kind::Editor, m_search, m_host.alert, selectedText(), this);
    form.setWindowFlag(Qt::WindowStaysOnTopHint, m_host.keepOnTop);
    placeBesideEditor(form);
    form.exec();
    // Searches only when the form reports a request and the shared start is above zero.
    if (form.requested() && m_search.start > 0) {
        finder2();
    }
}

void ClipEditor::findNext()
{
    // Find Next does nothing until some search text has been set.
    if (!m_search.text.isEmpty()) {
        finder2();
    }
}

void ClipEditor::finder2()
{
    // Passes false where finderReplace passes its matchCase.
    const std::optional<TextMatch> match = TextSearch::findNext(currentText(), m_search, false);
    // The focus moves to the text even when nothing is found.
    m_text->setFocus();
    if (!match) {
        showSearchComplete();
        return;
    }
    select(match->position, match->length);
}

void ClipEditor::finderReplace(bool matchCase)
{
    // Unlike finder2, this leaves the focus alone, so the Replace form keeps it.
    const std::optional<TextMatch> match = TextSearch::findNext(currentText(), m_search, matchCase);
    if (!match) {
        showSearchComplete();
        return;
    }
    select(match->position, match->length);
}

void ClipEditor::showSearchComplete()
{
    if (m_host.showMessage) {
        m_host.showMessage(QStringLiteral("      Search complete !      "));
    }
}

void ClipEditor::openReplace()
{
    // Only one modeless Replace form exists at a time; a second request raises that form.
    if (m_replace) {
        m_replace->raise();
        m_replace->activateWindow();
        return;
    }
    auto* form = new ReplaceForm(m_search, selectedText(), this);
    m_replace = form;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::WindowStaysOnTopHint, m_host.keepOnTop);
    connect(form, &ReplaceForm::findRequested, this, &ClipEditor::finderReplace);
    connect(form, &ReplaceForm::replaceRequested, this, [this, form](const QString& replacement) {
        // Replace acts only on a selection, then looks for the next match.
        if (!m_text->textCursor().hasSelection()) {
            return;
        }
        replaceSelection(replacement);
        form->find();
    });
    connect(form, &ReplaceForm::replaceAllRequested, this, &ClipEditor::replaceAll);
    placeBesideEditor(*form);
    form->show();
}

void ClipEditor::replaceSelection(const QString& replacement)
{
    QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection()) {
        return;
    }
    const int start = cursor.selectionStart();
    const QString text = currentText();
    // The inserted text comes from fitReplacement, given the search text, the whole text and the
    // selection start, rather than the raw replacement.
    const QString fitted = TextSearch::fitReplacement(replacement, m_search.text, text, start);
    cursor.insertText(fitted);
    m_text->setTextCursor(cursor);
}

void ClipEditor::replaceAll(const QString& find, const QString& replacement, bool matchCase)
{
    const QString replaced = TextSearch::replaceAll(currentText(), find, replacement, matchCase);
    // An unchanged text returns early, so no undo snapshot is taken.
    if (replaced == currentText()) {
        return;
    }
    // The caret is kept by index, so it stays at the same offset in the replaced text.
    const int position = caret();
    setTextAndCaret(replaced, position);
    takeSnapshot();
}

} // namespace corvane
