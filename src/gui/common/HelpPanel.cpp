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

} // namespace

HelpPanel::HelpPanel(std::function<HelpText(const QString&)> texts, QWidget* parent)
    : QFrame(parent)
    , m_texts(std::move(texts))
    , m_title(textLabel(this))
    , m_first(textLabel(this))
    , m_second(textLabel(this))
{
    setFrameShape(QFrame::Box);
    setAccessibleName(QStringLiteral("Help"));
    setFocusPolicy(Qt::NoFocus);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setProperty("tag", QStringLiteral("B"));
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* columns = new QHBoxLayout;
    columns->addWidget(m_first, 1);
    columns->addWidget(m_second, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(columns, 1);
    track(this, QStringLiteral("helpframe"));
    showKey(QStringLiteral("helpframe"));
}

void HelpPanel::track(QWidget* control, const QString& key)
{
    m_keys.insert(control, key);
    control->installEventFilter(this);
}

void HelpPanel::showKey(const QString& key)
{
    if (key == m_key) {
        return;
    }
    const HelpText text = m_texts(key);
    if (text.isEmpty()) {
        return;
    }
    m_key = key;
    m_title->setText(text.title);
    m_first->setText(HelpText::joined(text.paragraphs));
    m_second->setText(HelpText::joined(text.secondColumn));
    m_second->setVisible(!text.secondColumn.isEmpty());
    setAccessibleDescription(shownText());
}

void HelpPanel::reserveRoom(int width)
{
    const QMargins margins = layout()->contentsMargins();
    const int frame = frameWidth() * 2;
    const int spacing = layout()->spacing();
    const int inner = width - margins.left() - margins.right() - frame;
    QStringList keys = m_keys.values();
    keys.removeDuplicates();
    int height = 0;
    for (const QString& key : std::as_const(keys)) {
        const HelpText text = m_texts(key);
        const int columnWidth = text.secondColumn.isEmpty() ? inner : (inner - spacing) / 2;
        m_title->setText(text.title);
        m_first->setText(HelpText::joined(text.paragraphs));
        m_second->setText(HelpText::joined(text.secondColumn));
        const int columns = std::max(m_first->heightForWidth(columnWidth), m_second->heightForWidth(columnWidth));
        height = std::max(height, m_title->heightForWidth(inner) + spacing + columns);
    }
    setFixedSize(width, height + margins.top() + margins.bottom() + frame);
    const QString shown = m_key;
    m_key.clear();
    showKey(shown);
}

QString HelpPanel::shownText() const
{
    QString text = m_title->text() + QStringLiteral("\n\n") + m_first->text();
    if (m_second->isVisible() || !m_second->text().isEmpty()) {
        text += QStringLiteral("\n\n") + m_second->text();
    }
    return text;
}

bool HelpPanel::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_keys.constFind(watched);
    if (found != m_keys.constEnd()) {
        const QEvent::Type type = event->type();
        const bool pointer = type == QEvent::Enter || type == QEvent::MouseMove;
        const Qt::KeyboardModifiers modifiers = type == QEvent::MouseMove
            ? static_cast<QMouseEvent*>(event)->modifiers()
            : QApplication::queryKeyboardModifiers();
        const bool held = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
        if ((pointer && !held) || type == QEvent::FocusIn) {
            showKey(found.value());
        }
    }
    return QFrame::eventFilter(watched, event);
}

void HelpPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit clicked();
}

} // namespace corvane
