#pragma once

#include "logon/LogonTyping.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;

namespace corvane {

struct AppContext;
class HelpPanel;

// The " Log On" window: the apostrophe lines of a clip whose web address was just opened, each typed into
// the working program's field on a click, Enter or P; its buttons send Enter, Tab and Shift+Tab.
class LogonListWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ItemCount = 12;
    static constexpr int RightInsetTwips = 500;
    static inline const QString Caption = QStringLiteral(" Log On");

    // position: where it was last, or a null point for the default place.
    LogonListWindow(AppContext& context, LogonTyping& typing, const QStringList& items, QPoint position);
    ~LogonListWindow() override;

    // Types item 1..12 into the working program.
    void typeItem(int position);
    // "Log On", "Forward" or "Back".
    void pressButton(const QString& name);
    int current() const { return m_current; }
    QString status() const;

signals:
    void moved(QPoint position);
    void closed(QPoint position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void place(QPoint position);
    void setCurrent(int position);
    void say(TypingResult result);

    AppContext& m_context;
    LogonTyping& m_typing;
    QStringList m_texts;
    std::array<QLabel*, ItemCount> m_items {};
    HelpPanel* m_help = nullptr;
    QLabel* m_status = nullptr;
    int m_current = 1;
    bool m_closed = false;
};

} // namespace corvane
