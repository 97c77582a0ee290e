#pragma once

#include "logon/LogonSet.h"
#include "logon/LogonTyping.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

struct AppContext;
class HelpPanel;

// The small floating clipboard of a logon set: its items are pasted into the working program with a
// click or Enter, and single characters of its two Word/PIN rows are typed by their positions. Every
// outcome that typed nothing is said in its status line.
class LogonSetWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RowTwips = 240;
    static constexpr int SeeMs = 3000;
    static inline const QString FormFillOnRight = QStringLiteral("FF on Right");
    static inline const QString FormFillOnLeft = QStringLiteral("FF on Left");

    // position: where it was last closed, or a null point for the default place.
    LogonSetWindow(AppContext& context,
                   LogonTyping& typing,
                   const LogonSet& set,
                   std::function<void()> saveOptions,
                   QPoint position);
    ~LogonSetWindow() override;

    // Pastes item k (0..19) as a click with that button would.
    void pasteItem(int item, bool rightButton);
    // A Word/PIN button: row 0 or 1, "I", "II", "D" or "See".
    void pressCharacterButton(int row, const QString& button);
    QLineEdit* positionBox(int row) const { return m_boxes[row]; }
    QString status() const;
    void setStatus(const QString& text) { say(text); }
    QString helpText() const;
    int highlighted() const { return m_highlighted; }

signals:
    // Emitted once, when the window closes, with its place.
    void closed(QPoint position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void place(QPoint position);
    void highlight(int item);
    void say(const QString& text);
    void sayTypingResult(TypingResult result);
    void switchFormFilling();
    void switchHelp();
    void refreshButtonCaptions();
    void setCharacterButtonsEnabled(bool enabled);
    // The chosen characters of a row, or nothing after the row's message or alert.
    std::optional<QString> chosenCharacters(int row);
    bool handleKey(QKeyEvent* event);
    // The position boxes take digits, L and P only; anything else sounds the alert.
    bool filterPositionKey(QLineEdit* box, QKeyEvent* event);

    AppContext& m_context;
    LogonTyping& m_typing;
    LogonSet m_set;
    std::function<void()> m_saveOptions;
    std::array<QLabel*, LogonSet::ItemCount> m_items {};
    std::array<QLineEdit*, LogonSet::WordPinCount> m_boxes {};
    QList<QPushButton*> m_characterButtons;
    QPushButton* m_formFillButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    HelpPanel* m_help = nullptr;
    QLabel* m_status = nullptr;
    int m_highlighted = -1;
    bool m_closed = false;
};

} // namespace corvane
