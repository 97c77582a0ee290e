/*
 * Builds the text editor's two search dialogs, both sharing one SearchState with their caller by
 * reference. FindForm is modal: find() copies the box text into that state, marks the request and
 * accepts, while the overridden reject() clears the request. ReplaceForm is non-modal and never
 * touches the edited text itself: each action writes the find text into the shared state and emits
 * a signal that the editor acts on. Both dialogs filter key presses in their line edits so Ctrl+T
 * types a TAB through insertTabAtCaret.
 */
#include "gui/texteditor/FindForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// testFlag only checks that Ctrl is among the modifiers, so Ctrl+Shift+T also counts.
bool isCtrlT(const QKeyEvent* key)
{
    return key->key() == Qt::Key_T && key->modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

// Rebuilds the whole text around the caret instead of inserting in place. For example, "abcd" with
// the caret at 2 becomes "ab", TAB, "cd", with the caret at 3.
void insertTabAtCaret(QLineEdit* box)
{
    const int caret = box->cursorPosition();
    const QString text = box->text();
    // QLineEdit::setText moves the caret to the end, so without the next line the caret would not
    // stay just after the new TAB.
    box->setText(text.left(caret) + QLatin1Char('\t') + text.mid(caret));
    box->setCursorPosition(caret + 1);
}

FindForm::FindForm(Kind kind,
                   SearchState& search,
                   std::function<void()> alert,
                   const QString& selection,
                   QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_search(search)
    , m_alert(std::move(alert))
{
    setWindowTitle(QStringLiteral("Find"));
    // CustomizeWindowHint with only WindowTitleHint gives a title bar without close or size
    // buttons, so the dialog ends through Find, Cancel or Esc.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    // Only the editor kind seeds an empty shared search text with the selection; the main window
    // kind leaves the state alone until find().
    if (kind == Kind::Editor && m_search.text.isEmpty()) {
        m_search.text = selection;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Find what:"), this));
    // A non-empty editor selection wins over the remembered text; the main window kind always
    // offers the remembered text.
    m_box = new QLineEdit(kind == Kind::Editor && !selection.isEmpty() ? selection : m_search.text, this);
    // Selecting everything lets the first keystroke replace the offered text.
    m_box->selectAll();
    // The filter sees key presses before the line edit, which is how Enter, the find key and
    // Ctrl+T are caught.
    m_box->installEventFilter(this);
    layout->addWidget(m_box);
    auto* buttons = new QHBoxLayout;
    m_find = new QPushButton(kind == Kind::MainWindow ? QStringLiteral("Find  -  F12 ") : QStringLiteral("Find  -  F3"),
                             this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel - Esc"), this);
    // Neither button may become the dialog's default, so Enter is handled only by the event filter
    // and cannot also press a button.
    m_find->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(m_find);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_find, &QPushButton::clicked, this, &FindForm::find);
    connect(cancel, &QPushButton::clicked, this, &FindForm::reject);
    m_box->setFocus();
}

// An empty box calls the alert hook (if one was given), returns focus to the box and keeps the
// dialog open. Any other text is stored and the dialog accepts with requested() true.
void FindForm::find()
{
    if (m_box->text().isEmpty()) {
        if (m_alert) {
            m_alert();
        }
        m_box->setFocus();
        return;
    }
    m_search.text = m_box->text();
    if (m_kind == Kind::Editor) {
        // The editor kind sets start to 1 here and to 0 in reject(), so the shared state differs
        // by how the dialog closed.
        m_search.start = 1;
    }
    m_requested = true;
    accept();
}

// Overriding reject() makes Cancel, Esc and every other reject path clear m_requested and, for the
// editor kind, the start value.
void FindForm::reject()
{
    m_requested = false;
    if (m_kind == Kind::Editor) {
        m_search.start = 0;
    }
    QDialog::reject();
}

// Only key presses in the box are taken. Return, Enter and the kind's key (F12 for the main
// window, F3 for the editor) run find() and are consumed. Ctrl+T inserts a TAB only for the editor
// kind; everything else goes on to QDialog.
bool FindForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int findKey = m_kind == Kind::MainWindow ? Qt::Key_F12 : Qt::Key_F3;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == findKey) {
            find();
            return true;
        }
        if (m_kind == Kind::Editor && isCtrlT(key)) {
            insertTabAtCaret(m_box);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Unlike FindForm, this dialog seeds an empty shared search text with the selection whatever its
// caller.
ReplaceForm::ReplaceForm(SearchState& search, const QString& selection, QWidget* parent)
    : QDialog(parent)
    , m_search(search)
{
    setWindowTitle(QStringLiteral("Replace"));
    // A non-modal tool window, so the editor stays usable while the dialog is shown.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(false);
    if (m_search.text.isEmpty()) {
        m_search.text = selection;
    }
    auto* grid = new QGridLayout(this);
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_findText = new QLineEdit(this);
    findLabel->setBuddy(m_findText);
    auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    m_replaceText = new QLineEdit(this);
    replaceLabel->setBuddy(m_replaceText);
    m_matchCase = new QCheckBox(QStringLiteral("&Match case"), this);
    m_find = new QPushButton(QStringLiteral("&Find"), this);
    m_replace = new QPushButton(QStringLiteral("&Replace"), this);
    m_replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // No button can become the default, so Enter in either text box presses none of them.
    for (QPushButton* button : {m_find, m_replace, m_replaceAll, cancel}) {
        button->setAutoDefault(false);
    }
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findText, 0, 1);
    grid->addWidget(m_find, 0, 2);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(m_replaceText, 1, 1);
    grid->addWidget(m_replace, 1, 2);
    grid->addWidget(m_matchCase, 2, 1);
    grid->addWidget(m_replaceAll, 2, 2);
    grid->addWidget(cancel, 3, 2);

    // A non-empty selection is offered first; otherwise the remembered search text is shown.
    m_findText->setText(selection.isEmpty() ? m_search.text : selection);
    m_findText->selectAll();
    // Called by hand because the setText above fired before the textChanged connection existed.
    // This sets the buttons' enabled state and the Find caption for the starting text.
    findTextChanged();
    // Both boxes are filtered: Ctrl+T inserts a TAB, and gaining focus selects the box's text.
    for (QLineEdit* box : {m_findText, m_replaceText}) {
        box->installEventFilter(this);
    }
    connect(m_findText, &QLineEdit::textChanged, this, &ReplaceForm::findTextChanged);
    // Toggling Match case resets start to 1, just as editing the find text does.
    connect(m_matchCase, &QCheckBox::clicked, this, [this] { m_search.start = 1; });
    connect(m_find, &QPushButton::clicked, this, &ReplaceForm::find);
    connect(m_replace, &QPushButton::clicked, this, &ReplaceForm::replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &ReplaceForm::replaceAll);
    connect(cancel, &QPushButton::clicked, this, &ReplaceForm::reject);
    m_findText->setFocus();
}

// All three action buttons are enabled only while the find text is non-empty. The caption goes
// back to "&Find", undoing the "&Find Next" that find() sets, and start is reset to 1.
void ReplaceForm::findTextChanged()
{
    const bool any = !m_findText->text().isEmpty();
    for (QPushButton* button : {m_find, m_replace, m_replaceAll}) {
        button->setEnabled(any);
    }
    m_search.start = 1;
    m_find->setText(QStringLiteral("&Find"));
}

// An empty find text returns silently, though the buttons are disabled in that case anyway.
// Otherwise focus returns to the find box and the caption becomes "&Find Next" until the text or
// Match case changes.
void ReplaceForm::find()
{
    if (m_findText->text().isEmpty()) {
        return;
    }
    m_findText->setFocus();
    m_find->setText(QStringLiteral("&Find Next"));
    m_search.text = m_findText->text();
    emit findRequested(m_matchCase->isChecked());
}

// Stores the find text before emitting, so the editor's later find uses the current box content.
void ReplaceForm::replace()
{
    if (m_findText->text().isEmpty()) {
        return;
    }
    // The editor replaces its selection, if it has one, and then finds on.
    m_search.text = m_findText->text();
    emit replaceRequested(m_replaceText->text(), m_matchCase->isChecked());
}

// Emits nothing when the find text is empty or when TextSearch::replacesWithItself returns true
// for the two texts and the match-case setting.
void ReplaceForm::replaceAll()
{
    const QString findText = m_findText->text();
    if (findText.isEmpty()
        || TextSearch::replacesWithItself(findText, m_replaceText->text(), m_matchCase->isChecked())) {
        return;
    }
    m_search.text = findText;
    emit replaceAllRequested(findText, m_replaceText->text(), m_matchCase->isChecked());
}

// qobject_cast yields null for any watched object that is not a QLineEdit, so only the two boxes
// are acted on. FocusIn selects all but is still passed on to QDialog.
bool ReplaceForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress && isCtrlT(static_cast<QKeyEvent*>(event))) {
        insertTabAtCaret(box);
        return true;
    }
    if (box && event->type() == QEvent::FocusIn) {
        box->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
