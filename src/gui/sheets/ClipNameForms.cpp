/*
 * Builds the rename and highlight clip dialogs around a shared grid of checkable colour buttons.
 * ColourButtonGrid creates one exclusive button for each entry of DateStamp::colourButtons, PerRow
 * to a row. Its event filter marks the focused button and moves focus with the arrow keys, and it
 * reports choices through signals. Each form holds a text box, the grid and OK, leaves only the
 * first colour button in the Tab chain, and filters Enter so it goes from the text box to OK and
 * accepts on OK. Callers read the results after exec returns.
 */
#include "gui/sheets/ClipNameForms.h"

#include "texttools/DateStampClip.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

const QString FocusedColourMark = QStringLiteral("[?]");

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    return label;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

ColourButtonGrid::ColourButtonGrid(QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // In an exclusive group, checking one button unchecks the others, so checkedId names at most
    // one colour.
    m_group->setExclusive(true);
    const auto& colours = DateStamp::colourButtons();
    for (int index = 0; index < DateStamp::ColourButtonCount; ++index) {
        auto* button = new QPushButton(this);
        // Each button is named after its index, for example Colour7.
        button->setObjectName(QStringLiteral("Colour%1").arg(index));
        button->setCheckable(true);
        button->setFixedSize(34, 22);
        const QColor colour = QColor::fromRgb(CellPalette::toRgb(colours[static_cast<std::size_t>(index)]));
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }"
                                             "QPushButton:checked { border: 3px solid black; }")
                                  .arg(colour.name()));
        button->installEventFilter(this);
        m_group->addButton(button, index);
        // The grid position comes from the index: with PerRow 5, index 7 sits at row 1, column 2.
        layout->addWidget(button, index / PerRow, index % PerRow);
        m_buttons[static_cast<std::size_t>(index)] = button;
        // Only mouse clicks emit chosenByClick; keyboard choices come through the event filter as
        // chosenByKey.
        connect(button, &QPushButton::clicked, this, &ColourButtonGrid::chosenByClick);
    }
}

std::optional<int> ColourButtonGrid::chosen() const
{
    const int id = m_group->checkedId();
    // checkedId gives -1 when nothing is checked, and that becomes an empty optional.
    return id >= 0 ? std::optional<int>(id) : std::nullopt;
}

void ColourButtonGrid::choose(std::optional<int> button)
{
    // An empty or out-of-range choice leaves the grid's checks as they are.
    if (button && *button >= 0 && *button < DateStamp::ColourButtonCount) {
        m_buttons[static_cast<std::size_t>(*button)]->setChecked(true);
    }
}

bool ColourButtonGrid::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    // Events from anything other than a button of this grid go straight to the base filter.
    const int index = button ? m_group->id(button) : -1;
    if (index < 0) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The mark is set on focus-in and cleared on focus-out, so only the focused button carries
        // it.
        button->setText(event->type() == QEvent::FocusIn ? FocusedColourMark : QString());
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int next = -1;
        switch (key->key()) {
        case Qt::Key_Left:
            // The arrows stop at the edges instead of wrapping: Left at index 5 (column 0) stays
            // on 5, and Right at index 4 (the last column) stays on 4.
            next = index % PerRow > 0 ? index - 1 : index;
            break;
        case Qt::Key_Right:
            next = index % PerRow < PerRow - 1 ? index + 1 : index;
            break;
        case Qt::Key_Up:
            next = index >= PerRow ? index - PerRow : index;
            break;
        case Qt::Key_Down:
            // Down moves PerRow ahead only while that index is below ColourButtonCount; otherwise
            // the focus stays where it is.
            next = index + PerRow < DateStamp::ColourButtonCount ? index + PerRow : index;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            emit endPressed();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            button->setChecked(true);
            emit chosenByKey();
            return true;
        default:
            break;
        }
        // An arrow that cannot move still resolves to the same button and is consumed, so it does
        // not reach the dialog.
        if (next >= 0) {
            m_buttons[static_cast<std::size_t>(next)]->setFocus();
            return true;
        }
    }
    // Other keys, and every event except focus changes and key presses, go on to the base filter.
    return QWidget::eventFilter(watched, event);
}

RenameClipForm::RenameClipForm(const ClipRenameStart& start, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
    , m_caption(new QLineEdit(this))
    , m_colours(new ColourButtonGrid(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("Rename"));
    setWindowTitle(QStringLiteral(" Rename Clip"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Clip Name"), this));
    m_caption->setObjectName(QStringLiteral("ClipName"));
    m_caption->setMaxLength(ClipRename::CaptionLength);
    m_caption->setText(start.caption);
    layout->addWidget(m_caption);
    layout->addWidget(heading(QStringLiteral("Clip Highlight Color"), this));
    layout->addWidget(m_colours);
    m_colours->choose(start.colourButton);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    prepareForm(this, FormStyle::Kind::Dialog, style);

    // Tab: caption box, OK, the colours (one stop), and round again.
    setTabOrder(m_caption, m_ok);
    // Only button 0 can be reached with Tab, because the loop below gives the others ClickFocus;
    // Tab therefore enters the grid once and the arrows move inside it.
    setTabOrder(m_ok, m_colours->button(0));
    for (int index = 1; index < DateStamp::ColourButtonCount; ++index) {
        m_colours->button(index)->setFocusPolicy(Qt::ClickFocus);
    }
    // Without auto-default, OK does not become the default button when it has the focus; Enter is
    // handled in eventFilter instead.
    m_ok->setAutoDefault(false);
    m_caption->installEventFilter(this);
    m_ok->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // A keyboard choice or End moves the focus to OK, so one more Enter accepts the dialog.
    connect(m_colours, &ColourButtonGrid::chosenByKey, m_ok, qOverload<>(&QWidget::setFocus));
    connect(m_colours, &ColourButtonGrid::endPressed, m_ok, qOverload<>(&QWidget::setFocus));
    // A click on a colour gives the caption box the keys again.
    connect(m_colours, &ColourButtonGrid::chosenByClick, m_caption, qOverload<>(&QWidget::setFocus));
    // The whole caption is selected so that typing replaces it.
    m_caption->selectAll();
    m_caption->setFocus();
}

QString RenameClipForm::caption() const
{
    return m_caption->text();
}

bool RenameClipForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter in the caption box moves to OK rather than accepting, so accepting from the
        // keyboard takes a second Enter on OK.
        if (watched == m_caption && isEnter(key)) {
            m_ok->setFocus();
            return true;
        }
        if (watched == m_ok && isEnter(key)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

RecolorForm::RecolorForm(const FormStyle& style, QWidget* parent)
    : QDialog(parent)
    , m_root(new QLineEdit(this))
    , m_colours(new ColourButtonGrid(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("Recolor"));
    setWindowTitle(QStringLiteral(" Highlight Clip"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Clip Highlight Color"), this));
    layout->addWidget(m_colours);
    layout->addWidget(heading(QStringLiteral("Clip Name Root"), this));
    m_root->setObjectName(QStringLiteral("NameRoot"));
    m_root->setMaxLength(ClipRename::NameRootLength);
    layout->addWidget(m_root);
    layout->addWidget(heading(QStringLiteral("001, 002, 003 Etc. is added to the name root if you enter one."), this));
    layout->addWidget(heading(QStringLiteral("Leave blank to retain current clip names."), this));
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    prepareForm(this, FormStyle::Kind::Dialog, style);

    // Here the grid comes first in the Tab order, followed by the name root and then OK.
    setTabOrder(m_colours->button(0), m_root);
    setTabOrder(m_root, m_ok);
    for (int index = 1; index < DateStamp::ColourButtonCount; ++index) {
        m_colours->button(index)->setFocusPolicy(Qt::ClickFocus);
    }
    m_ok->setAutoDefault(false);
    m_root->installEventFilter(this);
    m_ok->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_colours, &ColourButtonGrid::chosenByKey, m_ok, qOverload<>(&QWidget::setFocus));
    connect(m_colours, &ColourButtonGrid::endPressed, m_ok, qOverload<>(&QWidget::setFocus));
    // This dialog opens with the focus on the first colour button, where the rename form starts in
    // the caption box.
    m_colours->button(0)->setFocus();
}

RecolorChoice RecolorForm::choice() const
{
    // Any result other than Accepted, such as after Esc, gives an empty choice, which callers
    // treat as nothing to change.
    if (result() != QDialog::Accepted) {
        return {};
    }
    // The root is trimmed here, so a root made only of blanks comes back empty.
    return {m_colours->chosen(), m_root->text().trimmed()};
}

bool RecolorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_root && isEnter(key)) {
            m_ok->setFocus();
            return true;
        }
        if (watched == m_ok && isEnter(key)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
