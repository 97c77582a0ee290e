/*
 * Edits one date-stamp clip. The text, caption and colour are loaded from DateStampClipFiles on
 * construction and written back by save(), while a timer redraws the preview with the clock's
 * current time. Every control registered through setHelp also gets this dialog's event filter,
 * which forms a keyboard cursor. positionOf maps the focused control to a DateStampCursor
 * position, DateStampCursor::move picks the next one, and Enter activates the item. reject() asks
 * before dropping edits to the text, and the Hooks let the caller replace that question and react
 * to a save.
 */
#include "gui/texttools/DateStampForm.h"

#include "foundation/Clock.h"
#include "gui/common/HelpPanel.h"
#include "gui/texttools/SaveChanges.h"
#include "texttools/DateCodes.h"
#include "texttools/DateStampCursor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

const QString showExample = QStringLiteral("* Show me an example of how to use this.");
const QString anotherExample = QStringLiteral("Show me another example.");
// Code buttons fill columns of 11 rows; for example, button 13 goes to row 2, column 1.
constexpr int codeRows = 11;
// Colour buttons fill rows of 5; for example, button 7 goes to row 1, column 2.
constexpr int coloursPerRow = 5;
// Colour buttons show only a background, so this mark is set as their text while one has focus.
const QString focusedColourMark = QStringLiteral("[?]");

// Any key not listed gives nullopt, and handleKey then leaves that key to the widget. F1 to F3 map
// to cursor commands as well as the movement keys.
std::optional<DateStampCursor::Key> cursorKey(int qtKey)
{
    using Key = DateStampCursor::Key;
    switch (qtKey) {
    case Qt::Key_Tab:
        return Key::Tab;
    case Qt::Key_Backtab:
        return Key::BackTab;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_F1:
        return Key::ToggleTextCaption;
    case Qt::Key_F2:
        return Key::Colours;
    case Qt::Key_F3:
        return Key::Codes;
    default:
        return std::nullopt;
    }
}

// The text is HTML-escaped before going into the anchor. The "#" target only makes the label a
// link, so linkActivated fires on a click.
QString link(const QString& text)
{
    return QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped());
}

} // namespace

DateStampForm::DateStampForm(DateStampClipFiles& files, Clock& clock, Hooks hooks, QWidget* parent)
    : QDialog(parent)
    , m_files(files)
    , m_clock(clock)
    , m_hooks(std::move(hooks))
    , m_loaded(files.load())
{
    setWindowTitle(QStringLiteral("Date / Time Clip"));
    setModal(true);
    buildControls();

    // The loaded values are applied after buildControls because the widgets must exist first.
    m_text->setPlainText(m_loaded.text);
    m_caption->setText(m_loaded.caption);
    // The group is exclusive, so checking the loaded button leaves it as the only checked one,
    // which chosenColourButton then reports.
    m_colours[m_loaded.colourButton]->setChecked(true);

    // The dialog owns the timer, which keeps the preview following the clock even without typing;
    // the call below fills the preview straight away.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setInterval(PreviewIntervalMs);
    connect(m_previewTimer, &QTimer::timeout, this, &DateStampForm::refreshPreview);
    m_previewTimer->start();
    refreshPreview();
}

void DateStampForm::buildControls()
{
    auto* layout = new QHBoxLayout(this);
    m_help = new HelpPanel(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* fileMenu = menuBar->addMenu(QStringLiteral("&File"));
    fileMenu->addAction(QStringLiteral("Save       Ctrl + S"), this, &DateStampForm::save);
    fileMenu->addAction(QStringLiteral("Cancel     Esc"), this, &DateStampForm::reject);
    layout->setMenuBar(menuBar);
    // A window shortcut, so Ctrl+S saves whichever child control has focus.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, this, &DateStampForm::save);

    auto* left = new QVBoxLayout;
    m_text = new QPlainTextEdit(this);
    m_preview = new QLabel(this);
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setWordWrap(true);
    m_preview->setFrameShape(QFrame::Panel);
    m_preview->setMinimumHeight(60);
    left->addWidget(m_text, 3);
    left->addWidget(m_preview, 1);

    m_exampleLink = new QLabel(link(showExample), this);
    m_backLink = new QLabel(link(QStringLiteral("Back to my clip.")), this);
    // The back link stays hidden until an example has replaced the text.
    m_backLink->hide();
    m_exampleLink->setFocusPolicy(Qt::StrongFocus);
    m_backLink->setFocusPolicy(Qt::StrongFocus);
    connect(m_exampleLink, &QLabel::linkActivated, this, &DateStampForm::showNextExample);
    connect(m_backLink, &QLabel::linkActivated, this, &DateStampForm::backToClip);
    auto* links = new QHBoxLayout;
    links->addWidget(m_exampleLink);
    links->addWidget(m_backLink);
    left->addLayout(links);

    auto* codes = new QGridLayout;
    for (int n = 0; n < DateStamp::CodeCount; ++n) {
        auto* button = new QPushButton(DateStamp::codeLabels()[n], this);
        button->setFlat(true);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, [this, n] { insertCode(n); });
        // Column-major placement: n % codeRows is the row and n / codeRows is the column.
        codes->addWidget(button, n % codeRows, n / codeRows);
        m_codes[n] = button;
        setHelp(button, QStringLiteral("To insert variable codes into your clip, click on the one you want."));
    }
    left->addLayout(codes);
    layout->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    m_saveButton = new QPushButton(QStringLiteral("Save"), this);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_saveButton, &QPushButton::clicked, this, &DateStampForm::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &DateStampForm::reject);
    right->addWidget(m_saveButton);
    right->addWidget(m_cancelButton);
    m_help->setFrameShape(QFrame::Panel);
    m_help->setPadding(0);
    m_help->setMinimumHeight(80);
    right->addWidget(m_help);
    right->addWidget(new QLabel(QStringLiteral("Caption"), this));
    m_caption = new QLineEdit(this);
    // The caption is limited to 46 characters.
    m_caption->setMaxLength(46);
    right->addWidget(m_caption);
    right->addWidget(new QLabel(QStringLiteral("Color"), this));
    auto* colourGrid = new QGridLayout;
    m_colourGroup = new QButtonGroup(this);
    m_colourGroup->setExclusive(true);
    for (int n = 0; n < DateStamp::ColourButtonCount; ++n) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFixedSize(24, 24);
        const QColor colour = QColor::fromRgb(CellPalette::toRgb(DateStamp::colourButtons()[n]));
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; } QToolButton:checked { border: 2px solid "
                                             "black; }")
                                  .arg(colour.name()));
        // The group id is the button's index, so checkedId() gives the index save() writes, or -1
        // when none is checked.
        m_colourGroup->addButton(button, n);
        colourGrid->addWidget(button, n / coloursPerRow, n % coloursPerRow);
        m_colours[n] = button;
        setHelp(button, QStringLiteral("Set the highlight color for the clip name on the main window."));
    }
    right->addLayout(colourGrid);
    right->addStretch();
    layout->addLayout(right, 1);

    setHelp(
        m_text,
        QStringLiteral("Edit or create your clip here.\n\nType your text and variable codes ( [D1], [H1] etc ). The "
                       "preview below shows how your clip will paste.\n\nYou can also insert the variable codes "
                       "by clicking on their descriptions."));
    setHelp(m_caption, QStringLiteral("Enter a name for the clip on the main window."));
    setHelp(m_saveButton, QStringLiteral("Save changes and exit.\n\nKeyboard shortcut:  Ctrl+S"));
    setHelp(m_cancelButton, QStringLiteral("Exit to main window.\n\nKeyboard shortcut:  Esc"));
    setHelp(m_exampleLink, QStringLiteral("There are several sample clips. Click here to see them."));
    setHelp(m_backLink, QStringLiteral("There are several sample clips. Click here to see them."));
    setHelp(m_preview, QStringLiteral("Shows how your clip will look when pasted."));
}

// Registering help also installs the event filter, so a control takes part in the keyboard cursor
// only if it was given help here.
void DateStampForm::setHelp(QWidget* item, const QString& text)
{
    m_help->track(item, HelpText::plain(text));
    // The controls with help are the items of the form's keyboard cursor.
    item->installEventFilter(this);
}

// Named positions map to their controls. Positions from FirstColour up index m_colours by their
// offset, and any other position is used directly as an index into m_codes.
QWidget* DateStampForm::item(int position) const
{
    switch (position) {
    case DateStampCursor::Text:
        return m_text;
    case DateStampCursor::Save:
        return m_saveButton;
    case DateStampCursor::Cancel:
        return m_cancelButton;
    case DateStampCursor::Caption:
        return m_caption;
    case DateStampCursor::ExampleLink:
        return m_exampleLink;
    case DateStampCursor::BackLink:
        return m_backLink;
    default:
        if (position >= DateStampCursor::FirstColour) {
            return m_colours[position - DateStampCursor::FirstColour];
        }
        return m_codes[position];
    }
}

// A linear scan of every position from Text to LastColour through item(). An object matching none
// of them is reported as Text, so handleKey then leaves Enter to the widget.
int DateStampForm::positionOf(QObject* widget) const
{
    for (int position = DateStampCursor::Text; position <= DateStampCursor::LastColour; ++position) {
        if (item(position) == widget) {
            return position;
        }
    }
    return DateStampCursor::Text;
}

// Enter on the caption saves, just like Save. The colour test is made before the code test, and a
// position matching none of the branches does nothing.
void DateStampForm::activate(int position)
{
    if (position == DateStampCursor::Caption) {
        save();
    } else if (position == DateStampCursor::ExampleLink) {
        showNextExample();
    } else if (position == DateStampCursor::BackLink) {
        backToClip();
    } else if (position >= DateStampCursor::FirstColour) {
        m_colours[position - DateStampCursor::FirstColour]->setChecked(true);
    } else if (position >= DateStampCursor::FirstCode) {
        insertCode(position);
    } else if (position == DateStampCursor::Save) {
        save();
    } else if (position == DateStampCursor::Cancel) {
        reject();
    }
}

// Enter in the text box is left alone so it can add a line; on every other item it activates that
// item. A mapped key is left to the widget when keyBelongsToEditBox says so. Otherwise focus moves
// to the position that move() returns, and move() is told whether the back link is shown.
bool DateStampForm::handleKey(QObject* watched, QKeyEvent* event)
{
    const int position = positionOf(watched);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && position != DateStampCursor::Text) {
        activate(position);
        return true;
    }
    const auto key = cursorKey(event->key());
    if (!key || DateStampCursor::keyBelongsToEditBox(position, *key)) {
        return false;
    }
    item(DateStampCursor::move(position, *key, m_backLink->isVisible()))->setFocus();
    return true;
}

// Key presses are tried first. Focus changes on a colour button then show or clear its mark, and
// every event still reaches QDialog unless a key was consumed.
bool DateStampForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event))) {
        return true;
    }
    const int position = positionOf(watched);
    if (position >= DateStampCursor::FirstColour
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_colours[position - DateStampCursor::FirstColour]->setText(event->type() == QEvent::FocusIn ? focusedColourMark
                                                                                                     : QString());
    }
    return QDialog::eventFilter(watched, event);
}

// Expands the codes with the clock's current time and a default-constructed QLocale.
void DateStampForm::refreshPreview()
{
    m_preview->setText(expandDateCodes(m_text->toPlainText(), m_clock.now(), m_locale));
}

// Focus goes to the text box first so typing continues at its caret; only the first four
// characters of the code's label are inserted.
void DateStampForm::insertCode(int n)
{
    m_text->setFocus();
    m_text->insertPlainText(DateStamp::codeLabels()[n].left(4));
}

void DateStampForm::showNextExample()
{
    // The current text is handed to next(), and the example it returns replaces the text box
    // content.
    m_text->setPlainText(m_examples.next(m_text->toPlainText()));
    m_exampleLink->setText(link(anotherExample));
    m_backLink->show();
}

void DateStampForm::backToClip()
{
    // The text comes from m_examples.back(), and the links return to their first state with the
    // back link hidden.
    m_text->setPlainText(m_examples.back());
    m_backLink->hide();
    m_exampleLink->setFocusPolicy(Qt::StrongFocus);
    m_backLink->setFocusPolicy(Qt::StrongFocus);
    m_exampleLink->setText(link(showExample));
}

int DateStampForm::chosenColourButton() const
{
    return m_colourGroup->checkedId();
}

void DateStampForm::save()
{
    // The text loaded at construction is passed along with the new text, caption and colour index.
    // The timer is stopped before the saved hook runs and the dialog accepts.
    m_files.save(m_text->toPlainText(), m_caption->text(), chosenColourButton(), m_loaded.text);
    m_previewTimer->stop();
    if (m_hooks.saved) {
        m_hooks.saved();
    }
    QDialog::accept();
}

// Only a change to the clip text prompts; caption or colour changes alone are dropped without
// asking. The Hooks question takes the place of the shared one when it is set. Choosing to save
// goes through save(), so the dialog then ends accepted, not rejected.
void DateStampForm::reject()
{
    if (m_text->toPlainText() != m_loaded.text) {
        const bool saveChanges
            = m_hooks.askSaveChanges ? m_hooks.askSaveChanges() : askSaveChanges(this, windowTitle());
        if (saveChanges) {
            save();
            return;
        }
    }
    m_previewTimer->stop();
    QDialog::reject();
}

} // namespace corvane
