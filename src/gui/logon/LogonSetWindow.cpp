/*
 * Shows a logon set's items as a grid of labels, plus two Word/PIN rows of position boxes, and
 * passes chosen items or characters to LogonTyping for the working program. The constructor builds
 * the widgets, shows the "item" help and places the window. Keyboard, hover and click events on
 * the labels and boxes pass through eventFilter, which shares handleKey with keyPressEvent. The
 * form-filling and help buttons flip options in the shared AppContext and call the optional save
 * callback. Typing runs while events are processed, so after each call a QPointer check confirms
 * that the window, which deletes itself on close, still exists before the status line is written.
 */
#include "gui/logon/LogonSetWindow.h"

#include "foundation/AppContext.h"
#include "foundation/Twips.h"
#include "foundation/UserMessages.h"
#include "gui/common/AppFormStyle.h"
#include "gui/common/HelpPanel.h"
#include "gui/shell/TrayIcon.h"
#include "logon/LogonPadLogic.h"
#include "logon/WordPinCharacters.h"
#include "platform/ShellPort.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The item label width, column gap, right margin and default top offset, all in twips and
// converted through the screen metrics.
constexpr int ItemWidthTwips = 2400;
constexpr int ColumnGapTwips = 120;
constexpr int RightMarginTwips = 120;
constexpr int DefaultTopTwips = 1120;
// The background of the highlighted item; every other item is white.
const QColor HighlightColour(221, 236, 254);
// The maximum number of characters in the position box of row 0 and of row 1.
const std::array<int, LogonSet::WordPinCount> BoxLengths {9, 5};
// The captions of each row's buttons. pressCharacterButton maps I, II and D to typing modes, and
// See to a timed display.
const QStringList CharacterButtons {QStringLiteral("I"),
                                    QStringLiteral("II"),
                                    QStringLiteral("D"),
                                    QStringLiteral("See")};

// The Window colour shows only on labels that have autoFillBackground set, as every item label
// does.
void paintBackground(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

} // namespace

LogonSetWindow::LogonSetWindow(AppContext& context,
                               LogonTyping& typing,
                               const LogonSet& set,
                               std::function<void()> saveOptions,
                               QPoint position)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_typing(typing)
    , m_set(set)
    , m_saveOptions(std::move(saveOptions))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(TrayIcon::programIcon());
    setWindowTitle(m_context.productName);
    prepareForm(this, FormStyle::Kind::ListFont, formStyleOf(m_context));
    build();
    m_help->showKey(QStringLiteral("item"));
    place(position);
}

LogonSetWindow::~LogonSetWindow()
{
    // The values are secrets: they go with the window.
    m_set = LogonSet {};
}

void LogonSetWindow::build()
{
    const Twips twips = Twips::of(m_context.metrics);
    auto* layout = new QVBoxLayout(this);
    // The help text depends on the current form-filling option, which is read again each time the
    // lambda runs.
    m_help = new HelpPanel(
        [this](const QString& key) { return HelpText::plain(logonSetHelp(key, m_context.options.logonOption, key)); },
        this);
    m_help->setFollowsFocus(false);

    auto* items = new QGridLayout;
    items->setVerticalSpacing(0);
    items->setHorizontalSpacing(twips.toPixelsX(ColumnGapTwips));
    for (int k = 0; k < LogonSet::ItemCount; ++k) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        // The labels have a fixed size, so the elision width below is known before layout.
        label->setFixedSize(twips.toPixelsX(ItemWidthTwips), twips.toPixelsY(RowTwips));
        paintBackground(label, Qt::white);
        const QString caption = m_set.items[k].caption;
        // Long captions are cut with an ellipsis; the full caption stays in the accessible name.
        label->setText(label->fontMetrics().elidedText(caption, Qt::ElideRight, label->width() - 4));
        label->setAccessibleName(QStringLiteral("Item %1: %2").arg(k + 1).arg(caption));
        label->installEventFilter(this);
        // Empty item slots get no help.
        if (!caption.isEmpty()) {
            m_help->track(label, QStringLiteral("item"));
        }
        // Items fill one column from top to bottom before the next column starts.
        items->addWidget(label, k % LogonItemHighlight::RowsPerColumn, k / LogonItemHighlight::RowsPerColumn);
        m_items[k] = label;
    }
    auto* itemsRow = new QHBoxLayout;
    itemsRow->addLayout(items);
    itemsRow->addStretch();
    layout->addLayout(itemsRow);

    for (int row = 0; row < LogonSet::WordPinCount; ++row) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(m_set.wordPinLabels[row], this);
        label->setTextFormat(Qt::PlainText);
        line->addWidget(label);
        auto* box = new QLineEdit(this);
        // Row 0 takes up to 9 position characters and row 1 up to 5.
        box->setMaxLength(BoxLengths[row]);
        box->setAccessibleName(m_set.wordPinLabels[row]);
        // Keys typed into the boxes are screened by eventFilter and filterPositionKey.
        box->installEventFilter(this);
        m_help->track(box, QStringLiteral("memt"));
        line->addWidget(box);
        m_boxes[row] = box;
        for (const QString& name : CharacterButtons) {
            auto* button = new QPushButton(name, this);
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoDefault(false);
            // See has its own help key; I, II and D use their captions as keys.
            m_help->track(button, name == QLatin1String("See") ? QStringLiteral("see") : name);
            // Each button captures its row, so both rows share one handler.
            connect(button, &QPushButton::clicked, this, [this, row, name] { pressCharacterButton(row, name); });
            line->addWidget(button);
            // The buttons are collected so that setCharacterButtonsEnabled can lock them all while
            // typing runs.
            m_characterButtons.append(button);
        }
        layout->addLayout(line);
    }

    auto* buttons = new QHBoxLayout;
    // Its caption is set in refreshButtonCaptions.
    m_formFillButton = new QPushButton(this);
    m_help->track(m_formFillButton, QStringLiteral("mb"));
    m_helpButton = new QPushButton(this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* button : {m_helpButton, close}) {
        // These two have no help: they clear the panel.
        m_help->track(button, QString());
    }
    for (QPushButton* button : {m_formFillButton, m_helpButton, close}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(m_formFillButton, &QPushButton::clicked, this, &LogonSetWindow::switchFormFilling);
    connect(m_helpButton, &QPushButton::clicked, this, &LogonSetWindow::switchHelp);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addLayout(buttons);

    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    m_help->setPadding(0);
    m_help->setMinimumHeight(m_help->fontMetrics().lineSpacing() * 8);
    m_help->track(m_help, QStringLiteral("help"));
    // Clicking the help panel closes the window.
    connect(m_help, &HelpPanel::clicked, this, &QWidget::close);
    layout->addWidget(m_help);

    // Sets the captions and the help visibility from the saved options before the first focus.
    refreshButtonCaptions();
    // Focus starts in the first position box.
    m_boxes[0]->setFocus();
}

void LogonSetWindow::place(QPoint position)
{
    adjustSize();
    // A remembered place is used as given, with no check against the screen.
    if (!position.isNull()) {
        move(position);
        return;
    }
    const Twips twips = Twips::of(m_context.metrics);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The default place is against the right edge of the available area, less the margin, and a
    // fixed twip offset below its top.
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    move(area.right() - frameGeometry().width() - twips.toPixelsX(RightMarginTwips),
         area.top() + twips.toPixelsY(DefaultTopTwips));
}

void LogonSetWindow::refreshButtonCaptions()
{
    // A non-zero option means form filling is on the right button.
    m_formFillButton->setText(m_context.options.logonOption != 0 ? FormFillOnRight : FormFillOnLeft);
    const bool helpShown = m_context.options.logonHelp != 0;
    m_helpButton->setText(helpShown ? QStringLiteral("Hide Help") : QStringLiteral("Show Help"));
    m_help->setVisible(helpShown);
    // The help panel may have appeared or disappeared, so the window is resized to fit.
    adjustSize();
}

void LogonSetWindow::switchFormFilling()
{
    // Flips between 0 and -1; the save callback is skipped when none was given.
    m_context.options.logonOption = static_cast<std::int16_t>(m_context.options.logonOption != 0 ? 0 : -1);
    if (m_saveOptions) {
        m_saveOptions();
    }
    refreshButtonCaptions();
    // The "mb" help text depends on the option that was just flipped.
    m_help->refreshKey(QStringLiteral("mb"));
    // Focus goes back to the first box, because the buttons take none.
    m_boxes[0]->setFocus();
}

void LogonSetWindow::switchHelp()
{
    m_context.options.logonHelp = static_cast<std::int16_t>(m_context.options.logonHelp != 0 ? 0 : -1);
    if (m_saveOptions) {
        m_saveOptions();
    }
    refreshButtonCaptions();
    m_boxes[0]->setFocus();
}

QString LogonSetWindow::helpText() const
{
    return m_help->shownText();
}

QString LogonSetWindow::status() const
{
    return m_status->text();
}

void LogonSetWindow::say(const QString& text)
{
    m_status->setText(text);
}

void LogonSetWindow::sayTypingResult(TypingResult result)
{
    // Typed clears the status; each other result puts its reason in the status line.
    switch (result) {
    case TypingResult::Typed:
        say({});
        return;
    case TypingResult::NoTarget:
        say(QStringLiteral("There is no working program to type into."));
        return;
    case TypingResult::TargetNotInFront:
        say(QStringLiteral("The working program could not be brought to the front; nothing more was typed."));
        return;
    case TypingResult::ClipboardLocked:
        say(QStringLiteral("The clipboard could not be used; nothing was pasted."));
        return;
    case TypingResult::NotTypable:
        say(QStringLiteral("A chosen character is in no drop-down list; nothing was typed."));
        return;
    case TypingResult::Busy:
        say(QStringLiteral("The last item is still being typed; nothing more was typed."));
        return;
    }
}

void LogonSetWindow::highlight(int item)
{
    // An item of -1 clears every highlight.
    for (int k = 0; k < LogonSet::ItemCount; ++k) {
        paintBackground(m_items[k], k == item ? HighlightColour : QColor(Qt::white));
    }
    m_highlighted = item;
}

void LogonSetWindow::pasteItem(int item, bool rightButton)
{
    // Focus returns to the first box even when nothing is pasted.
    m_boxes[0]->setFocus();
    // Out-of-range indexes and empty slots are ignored, so Enter with no highlight (-1) does
    // nothing.
    if (item < 0 || item >= LogonSet::ItemCount || m_set.items[item].caption.isEmpty()) {
        return;
    }
    // Whether to form-fill is decided by the mouse button and the saved option together.
    const bool formFill = logonFormFill(rightButton, m_context.options.logonOption);
    // Events run while the keys go out: log-off or Close may end the window meanwhile.
    const QPointer<LogonSetWindow> alive(this);
    const TypingResult result = m_typing.pasteItem(m_set.items[item].value, formFill);
    if (alive) {
        sayTypingResult(result);
    }
}

std::optional<QString> LogonSetWindow::chosenCharacters(int row)
{
    m_boxes[row]->setFocus();
    const QString& value = m_set.wordPinValues[row];
    // A row with no stored value gets a warning message instead of a status-line message.
    if (value.isEmpty()) {
        m_context.services.messages.warning(QStringLiteral("There is no Word/PIN %1 in this set.").arg(row + 1));
        return std::nullopt;
    }
    const QString positions = m_boxes[row]->text();
    // choose gives nothing when a position is out of range, and an empty string when no positions
    // were typed.
    const std::optional<QString> chosen = WordPinCharacters::choose(positions, value);
    if (!chosen) {
        m_context.services.platform.shell.playAlertSound();
        say(QStringLiteral("A position in the box is not within %1; nothing was typed.").arg(m_set.wordPinLabels[row]));
        return std::nullopt;
    }
    if (chosen->isEmpty()) {
        m_context.services.platform.shell.playAlertSound();
        say(QStringLiteral("Type the character numbers first; nothing was typed."));
        return std::nullopt;
    }
    return chosen;
}

void LogonSetWindow::pressCharacterButton(int row, const QString& button)
{
    // A read-only box means See is showing its characters; every button of that row is ignored
    // until the display ends.
    if (m_boxes[row]->isReadOnly()) {
        return; // the characters are on show
    }
    const std::optional<QString> chosen = chosenCharacters(row);
    if (!chosen) {
        return;
    }
    say({});
    // See swaps the positions for the chosen characters for SeeMs (3000 ms) and then puts the
    // positions back; the box is read-only meanwhile.
    if (button == QLatin1String("See")) {
        QLineEdit* box = m_boxes[row];
        const QString positions = box->text();
        box->setReadOnly(true);
        box->setText(*chosen);
        // The box is the timer's context, so the restore does not run if the box is gone.
        QTimer::singleShot(SeeMs, box, [box, positions] {
            box->setText(positions);
            box->setReadOnly(false);
        });
        return;
    }
    // The target is checked before typing, so that a missing target is reported without touching
    // the controls.
    if (!m_typing.hasTarget()) {
        sayTypingResult(TypingResult::NoTarget);
        return;
    }
    const WordPinMode mode = button == QLatin1String("I") ? WordPinMode::OneField
        : button == QLatin1String("II")                   ? WordPinMode::FieldPerCharacter
                                                          : WordPinMode::DropDownLists;
    // The character buttons and boxes stay disabled while typing runs, so a second run cannot
    // start. They are re-enabled only if the window survives.
    setCharacterButtonsEnabled(false);
    const QPointer<LogonSetWindow> alive(this);
    const TypingResult result = m_typing.typeCharacters(mode, *chosen);
    if (alive) {
        setCharacterButtonsEnabled(true);
        sayTypingResult(result);
    }
}

void LogonSetWindow::setCharacterButtonsEnabled(bool enabled)
{
    for (QPushButton* button : std::as_const(m_characterButtons)) {
        button->setEnabled(enabled);
    }
    for (QLineEdit* box : m_boxes) {
        box->setEnabled(enabled);
    }
}

bool LogonSetWindow::filterPositionKey(QLineEdit* box, QKeyEvent* event)
{
    const QString text = event->text();
    const int key = event->key();
    // Editing and navigation keys, and keys with no text such as arrows, pass to the box
    // unchanged.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab
        || key == Qt::Key_Home || key == Qt::Key_End || text.isEmpty()) {
        return false;
    }
    // A single position character is inserted in the form that positionCharacter gives, and the
    // original key is consumed; a read-only box takes nothing.
    if (text.size() == 1 && WordPinCharacters::isPositionCharacter(text[0])) {
        if (!box->isReadOnly()) {
            box->insert(QString(WordPinCharacters::positionCharacter(text[0])));
        }
        return true;
    }
    // Any other printable key is consumed with an alert.
    m_context.services.platform.shell.playAlertSound();
    return true;
}

bool LogonSetWindow::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Up and Down step through the items and Left and Right move across columns, through
        // LogonItemHighlight, which is given the set.
        highlight(LogonItemHighlight::step(m_set, m_highlighted, event->key() == Qt::Key_Down));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Left:
        highlight(LogonItemHighlight::across(m_set, m_highlighted, event->key() == Qt::Key_Right));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter acts as a right click.
        pasteItem(m_highlighted, (event->modifiers() & Qt::ShiftModifier) != 0);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

void LogonSetWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys that handleKey does not take go to the default handling.
    if (!handleKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

bool LogonSetWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The index equals ItemCount when watched is not an item label.
    const int item = static_cast<int>(std::find(m_items.begin(), m_items.end(), watched) - m_items.begin());
    const bool isItem = item < LogonSet::ItemCount;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        // handleKey runs first, so arrows, Enter and Escape never reach a position box; only keys
        // it leaves go through filterPositionKey.
        return handleKey(key) || (box != nullptr && filterPositionKey(box, key));
    }
    case QEvent::Enter:
        // Hovering an empty slot leaves the highlight unchanged.
        if (isItem && !m_set.items[item].caption.isEmpty()) {
            highlight(item);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (isItem) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Pasting happens only on a release inside the label, and the released button chooses
            // right or left; a release on an item is consumed either way.
            if (m_items[item]->rect().contains(mouse->position().toPoint())) {
                pasteItem(item, mouse->button() == Qt::RightButton);
            }
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        // Double-clicking an empty slot closes the window.
        if (isItem && m_set.items[item].caption.isEmpty()) {
            close();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void LogonSetWindow::closeEvent(QCloseEvent* event)
{
    // m_closed keeps closed from firing twice.
    if (!m_closed) {
        m_closed = true;
        emit closed(pos());
    }
    QWidget::closeEvent(event);
}

} // namespace corvane
