/*
 * Shows a bold title and one or two columns of help text for whichever tracked control the mouse
 * enters or, while following focus, takes the focus. Each control is mapped to a key in m_keys,
 * and the key resolves to a text from m_ownTexts (filled by track(control, HelpText)) or from the
 * Texts function given at construction. The event filter on each tracked control calls showKey,
 * which skips the key already shown and keys with no text; display fills the labels and the
 * accessible description. reserveRoom fills the labels with every tracked text to measure the
 * tallest, then restores the shown one through refreshKey.
 */
#include "gui/common/HelpPanel.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {

// Each label wraps plain text, sits top-left and may grow in height; the constructor overrides the
// title's vertical policy to Fixed.
QLabel* textLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The labels are part of the panel: a click on them is a click on it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A text a control brings along is known by its words.
QString keyOf(const HelpText& text)
{
    // The three parts are joined with a NUL character, so texts with the same words map to one key
    // and m_ownTexts holds such a text only once.
    return QStringList {text.title, HelpText::joined(text.paragraphs), HelpText::joined(text.secondColumn)}.join(
        QChar(0));
}

} // namespace

// Without a Texts function, textOf finds only texts registered through track(control, HelpText);
// any other key shows nothing.
HelpPanel::HelpPanel(QWidget* parent)
    : HelpPanel(Texts(), parent)
{ }

HelpPanel::HelpPanel(Texts texts, QWidget* parent)
    : QFrame(parent)
    , m_texts(std::move(texts))
    , m_title(textLabel(this))
    , m_first(textLabel(this))
    , m_second(textLabel(this))
{
    setAccessibleName(QStringLiteral("Help"));
    setFocusPolicy(Qt::NoFocus);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setProperty("tag", QStringLiteral("B"));
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Both stay hidden until display shows a text with a title or a second column.
    m_title->hide();
    m_second->hide();
    // The two columns get equal stretch, so a shown second column takes half the width; the
    // columns row takes the height left under the fixed-height title.
    auto* columns = new QHBoxLayout;
    columns->addWidget(m_first, 1);
    columns->addWidget(m_second, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(columns, 1);
}

void HelpPanel::track(QWidget* control, const QString& key)
{
    // Tracking a control again replaces its key.
    m_keys.insert(control, key);
    control->installEventFilter(this);
}

void HelpPanel::track(QWidget* control, const HelpText& text)
{
    // Several controls carrying identical texts share one entry under the same word key.
    const QString key = keyOf(text);
    m_ownTexts.insert(key, text);
    track(control, key);
}

void HelpPanel::describeItself(const QString& key)
{
    // Entering the panel then shows how to use it, and showKey shows that help at once.
    track(this, key);
    showKey(key);
}

void HelpPanel::describeItself(const HelpText& text)
{
    track(this, text);
    showText(text);
}

HelpText HelpPanel::textOf(const QString& key) const
{
    // An own text wins over the Texts function for the same key; with neither, an empty HelpText
    // comes back, which showKey ignores.
    const auto own = m_ownTexts.constFind(key);
    if (own != m_ownTexts.constEnd()) {
        return own.value();
    }
    return m_texts ? m_texts(key) : HelpText();
}

void HelpPanel::showKey(const QString& key)
{
    // Repeated Enter and MouseMove events on one control stop here without touching the labels.
    if (key == m_key) {
        return;
    }
    const HelpText text = textOf(key);
    // An unknown key leaves both the labels and m_key as they were.
    if (text.isEmpty()) {
        return;
    }
    m_key = key;
    display(text);
}

void HelpPanel::refreshKey(const QString& key)
{
    // Clearing m_key defeats the same-key check; if the key's text is now empty, the old labels
    // stay up while m_key stays empty.
    m_key.clear();
    showKey(key);
}

void HelpPanel::showText(const HelpText& text)
{
    // m_key gets the word key, so a tracked control with the same text does not redisplay it,
    // while any other key does.
    m_key = keyOf(text);
    display(text);
}

void HelpPanel::display(const HelpText& text)
{
    m_title->setText(text.title);
    // The title row collapses when the title is empty; the second label hides when its list is
    // empty, while the first label stays shown even when empty.
    m_title->setVisible(!text.title.isEmpty());
    m_first->setText(HelpText::joined(text.paragraphs));
    m_second->setText(HelpText::joined(text.secondColumn));
    m_second->setVisible(!text.secondColumn.isEmpty());
    // Assistive technology gets the same texts just set on the labels.
    setAccessibleDescription(shownText());
}

void HelpPanel::setPadding(int pixels)
{
    // layout() is the QVBoxLayout made in the constructor.
    layout()->setContentsMargins(pixels, pixels, pixels, pixels);
}

void HelpPanel::setTextMinimumHeight(int pixels)
{
    m_first->setMinimumHeight(pixels);
}

void HelpPanel::reserveRoom(int width)
{
    const QMargins margins = layout()->contentsMargins();
    const int frame = frameWidth() * 2;
    const int spacing = layout()->spacing();
    // Example: width 400, margins 9 on each side and frame width 1 (2 in all) give inner 400 - 9 -
    // 9 - 2 = 380; with spacing 6 a two-column text measures each column at (380 - 6) / 2 = 187.
    const int inner = width - margins.left() - margins.right() - frame;
    QStringList keys = m_keys.values();
    // Each distinct key is measured once, even when several controls share it.
    keys.removeDuplicates();
    int height = 0;
    for (const QString& key : std::as_const(keys)) {
        const HelpText text = textOf(key);
        const int columnWidth = text.secondColumn.isEmpty() ? inner : (inner - spacing) / 2;
        // The labels are filled here only for measuring; their text is put back after the loop.
        m_title->setText(text.title);
        m_first->setText(HelpText::joined(text.paragraphs));
        m_second->setText(HelpText::joined(text.secondColumn));
        // An empty title adds nothing, not even the spacing below it.
        const int title = text.title.isEmpty() ? 0 : m_title->heightForWidth(inner) + spacing;
        // The columns sit side by side, so the taller one counts; an empty second column measures
        // as its empty text.
        const int columns = std::max(m_first->heightForWidth(columnWidth), m_second->heightForWidth(columnWidth));
        height = std::max(height, title + columns);
    }
    // With nothing tracked the height stays 0, and the panel is only its margins and frame tall.
    setFixedSize(width, height + margins.top() + margins.bottom() + frame);
    // refreshKey redisplays the key shown before, since the loop left the last measured text in
    // the labels.
    refreshKey(m_key);
}

QString HelpPanel::shownText() const
{
    QStringList parts;
    for (const QLabel* label : {m_title, m_first, m_second}) {
        // Empty labels are skipped, so no blank section joins the text.
        if (!label->text().isEmpty()) {
            parts.append(label->text());
        }
    }
    return parts.join(QStringLiteral("\n\n"));
}

bool HelpPanel::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_keys.constFind(watched);
    if (found != m_keys.constEnd()) {
        const QEvent::Type type = event->type();
        // Only entering and moving over a control count as pointing; Leave is ignored, so the last
        // help stays up.
        const bool pointer = type == QEvent::Enter || type == QEvent::MouseMove;
        // A mouse move carries its own modifiers; for Enter and FocusIn they are queried from the
        // application.
        const Qt::KeyboardModifiers modifiers = type == QEvent::MouseMove
            ? static_cast<QMouseEvent*>(event)->modifiers()
            : QApplication::queryKeyboardModifiers();
        const bool held = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
        // Focus changes the help whatever keys are held, and only while m_followsFocus is true.
        if ((pointer && !held) || (type == QEvent::FocusIn && m_followsFocus)) {
            showKey(found.value());
        }
    }
    // The event always goes on to the control; the panel only watches it.
    return QFrame::eventFilter(watched, event);
}

void HelpPanel::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps the press from reaching the parent; since the labels let mouse events
    // through, presses on the text land here too.
    event->accept();
    emit clicked();
}

} // namespace corvane
