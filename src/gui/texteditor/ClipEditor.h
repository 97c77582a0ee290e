#pragma once

#include "foundation/Twips.h"
#include "gui/texteditor/ClipEditorPlacement.h"
#include "gui/texteditor/FindForms.h"
#include "texteditor/EditorTools.h"
#include "texteditor/TextSearch.h"
#include "texteditor/UndoList.h"

#include <QHash>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace corvane {

class ClipEditSession;
class ClipTextBox;
class HelpPanel;
struct OptionsRecord;

// What the editor needs from the rest of the program.
struct ClipEditorHost
{
    // Puts a text on the clipboard with the own marker; a secret also with the password-manager hint.
    std::function<void(const QString& text, bool secret)> putText;
    // The clipboard's text, if it holds any.
    std::function<std::optional<QString>()> clipboardText;
    std::function<void()> saveOptions;
    std::function<bool()> askSaveChanges;
    std::function<void()> alert;
    // "Search complete": shown while the watcher is stopped.
    std::function<void(const QString&)> showMessage;
    Twips twips;
    bool keepOnTop = false;
};

// " Clip Edit": the text, caption and highlight colour of one text clip, with the clean-up tools, an undo
// list, find and replace, and printing. It does not block the main window.
class ClipEditor : public QWidget
{
    Q_OBJECT

public:
    static inline const QString Title = QStringLiteral(" Clip Edit");
    static constexpr int UndoTimerMs = 1000;
    static constexpr int UndoButtonsTimerMs = 500;
    static constexpr int PositionTimerMs = 1000;
    static constexpr int ColourCount = 15;

    ClipEditor(ClipEditSession& session,
               OptionsRecord& options,
               SearchState& search,
               ClipEditorHost host,
               QWidget* parent = nullptr);
    ~ClipEditor() override;

    ClipTextBox* textBox() const { return m_text; }
    QLineEdit* captionBox() const { return m_caption; }
    QToolButton* colourButton(int n) const { return m_colours[static_cast<std::size_t>(n)]; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* toolButton(EditorTool tool) const;
    QPushButton* undoButton() const { return m_undoButton; }
    QPushButton* redoButton() const { return m_redoButton; }
    QWidget* logonPanel() const { return m_logonPanel; }
    QPushButton* logonButton() const { return m_logonButton; }
    ReplaceForm* replaceForm() const { return m_replace; }
    HelpPanel* helpPanel() const { return m_help; }
    const UndoList& undoList() const { return m_undo; }
    bool isFinished() const { return m_finished; }

    // The text as it is stored: line breaks as the clip had them.
    QString storedText() const;

    void save();
    void cancel();
    // Esc, "Exit" and the close box: an edited clip asks first.
    void requestClose();
    void runTool(EditorTool tool);
    void takeSnapshot();
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void insertTab();
    void insertLogonTemplate();
    // Find (Ctrl+F), Find Next (F3), Replace (Ctrl+H).
    void openFind();
    void findNext();
    void openReplace();
    // Searches on from the search start; Finder2 gives the text box the focus.
    void finder2();
    void finderReplace(bool matchCase);
    void replaceSelection(const QString& replacement);
    void replaceAll(const QString& find, const QString& replacement, bool matchCase);
    void print(QPageLayout::Orientation orientation);
    bool printTo(QPrinter& printer) const;
    void chooseFont();
    void setUseToolsBar(bool bar);
    // The timers' work, callable from tests.
    void undoTimerTick();
    void updateUndoButtons();

signals:
    // The editor saved or cancelled and is closing.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Letters, Home and End move the keyboard cursor while it is on a button or a colour.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    QWidget* buildToolsFrame();
    QWidget* buildPanel();
    void buildLogonPanel();
    void toggleTextAndCaption();
    void applyFont();
    void restoreWindow();
    void storePosition();
    void placeBesideEditor(QWidget& form) const;
    void updateLogonPanel();
    int chosenColourButton() const;
    const QString& currentText() const;
    int caret() const;
    QString selectedText() const;
    void setTextAndCaret(const QString& text, int caret);
    void select(int start, int length);
    void showSearchComplete();
    void finish();
    void onEditMenu();
    bool handleKey(QObject* watched, QKeyEvent* key);

    ClipEditSession& m_session;
    OptionsRecord& m_options;
    SearchState& m_search;
    ClipEditorHost m_host;
    ClipEditorPlacement m_placement;
    bool m_crlf = false;
    bool m_finished = false;

    ClipTextBox* m_text = nullptr;
    QLineEdit* m_caption = nullptr;
    std::array<QToolButton*, ColourCount> m_colours {};
    QButtonGroup* m_colourGroup = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    HelpPanel* m_help = nullptr;
    QWidget* m_toolsFrame = nullptr;
    QHash<int, QPushButton*> m_tools;
    QPushButton* m_undoButton = nullptr;
    QPushButton* m_redoButton = nullptr;
    QWidget* m_logonPanel = nullptr;
    QPushButton* m_logonButton = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QPointer<ReplaceForm> m_replace;

    UndoList m_undo;
    QTimer m_undoTimer;
    QTimer m_undoButtonsTimer;
    QTimer m_positionTimer;
    mutable QString m_textCache;
    mutable bool m_textCacheValid = false;
};

} // namespace corvane
