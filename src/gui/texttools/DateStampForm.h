#pragma once

#include "texttools/DateStampClip.h"

#include <QDialog>
#include <QLocale>

#include <array>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace corvane {

class Clock;
class HelpPanel;

// "Date / Time Clip": the editor of a date stamp clip, with a preview of the expanded text that follows the
// typing and the clock.
class DateStampForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PreviewIntervalMs = 300;

    struct Hooks
    {
        // The unsaved-changes question: true to save, false to abandon.
        std::function<bool()> askSaveChanges;
        // After a save: the main window reloads its cells.
        std::function<void()> saved;
    };

    DateStampForm(DateStampClipFiles& files, Clock& clock, Hooks hooks, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return m_text; }
    QLabel* preview() const { return m_preview; }
    QLineEdit* captionBox() const { return m_caption; }
    QToolButton* colourButton(int n) const { return m_colours[n]; }
    QPushButton* codeButton(int n) const { return m_codes[n]; }
    QLabel* exampleLink() const { return m_exampleLink; }
    QLabel* backLink() const { return m_backLink; }
    HelpPanel* helpPanel() const { return m_help; }

    void insertCode(int n);
    void showNextExample();
    void backToClip();
    void save();
    void refreshPreview();
    // Cancel, Esc and the window's close box: an edited clip asks first.
    void reject() override;

    // The item at a keyboard cursor position, and the position of an item (Text when it is none).
    QWidget* item(int position) const;
    int positionOf(QObject* item) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QObject* watched, QKeyEvent* event);
    void activate(int position);
    void buildControls();
    void setHelp(QWidget* item, const QString& text);
    int chosenColourButton() const;

    DateStampClipFiles& m_files;
    Clock& m_clock;
    Hooks m_hooks;
    QLocale m_locale;
    DateStampContent m_loaded;
    DateStampExampleCycle m_examples;

    QPlainTextEdit* m_text = nullptr;
    QLabel* m_preview = nullptr;
    QLineEdit* m_caption = nullptr;
    QLabel* m_exampleLink = nullptr;
    QLabel* m_backLink = nullptr;
    HelpPanel* m_help = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QButtonGroup* m_colourGroup = nullptr;
    std::array<QToolButton*, DateStamp::ColourButtonCount> m_colours {};
    std::array<QPushButton*, DateStamp::CodeCount> m_codes {};
    QTimer* m_previewTimer = nullptr;
};

} // namespace corvane
