#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>

class QLabel;
class QListWidget;

namespace corvane {

// The cell font dialog: the screen fonts that suit the cells, a sample in the chosen one, "OK", "Reset
// Default" and "Cancel".
class FontNameForm : public QDialog
{
    Q_OBJECT

public:
    static inline const QString DefaultFont = QStringLiteral("MS Sans Serif");
    static constexpr int SampleDelayMs = 100;

    // current: the font the library cells use; bold: the main window's bold setting.
    FontNameForm(const QString& current, bool bold, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QLabel* sample() const { return m_sample; }
    // The name chosen with OK or Reset Default; empty after Cancel.
    const QString& chosen() const { return m_chosen; }

    void choose(const QString& name);

private:
    void showSample();

    QListWidget* m_list = nullptr;
    QLabel* m_sample = nullptr;
    QTimer m_sampleTimer;
    bool m_bold = false;
    QString m_chosen;
};

} // namespace corvane
