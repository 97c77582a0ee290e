#pragma once

#include "texteditor/TextSearch.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvane {

// "Find": the main window's (F12 finds) and the editor's (F3 finds) dialog that collects the text to look
// for. An empty box sounds the alert and stays open.
class FindForm : public QDialog
{
    Q_OBJECT

public:
    enum class Kind { MainWindow, Editor };

    // selection: the editor's selected text, offered first; it also fills an empty search text.
    FindForm(Kind kind,
             SearchState& search,
             std::function<void()> alert,
             const QString& selection = {},
             QWidget* parent = nullptr);

    QLineEdit* box() const { return m_box; }
    QPushButton* findButton() const { return m_find; }
    // True once Find closed the dialog with a text to look for.
    bool requested() const { return m_requested; }

    void find();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kind m_kind;
    SearchState& m_search;
    std::function<void()> m_alert;
    QLineEdit* m_box = nullptr;
    QPushButton* m_find = nullptr;
    bool m_requested = false;
};

// "Replace": beside the editor until it is cancelled or the editor closes. It works on the editor's text
// through the signals.
class ReplaceForm : public QDialog
{
    Q_OBJECT

public:
    ReplaceForm(SearchState& search, const QString& selection, QWidget* parent = nullptr);

    QLineEdit* findBox() const { return m_findText; }
    QLineEdit* replaceBox() const { return m_replaceText; }
    QCheckBox* matchCaseBox() const { return m_matchCase; }
    QPushButton* findButton() const { return m_find; }
    QPushButton* replaceButton() const { return m_replace; }
    QPushButton* replaceAllButton() const { return m_replaceAll; }

    void find();
    void replace();
    void replaceAll();

signals:
    // The search text is set; the editor selects the next occurrence.
    void findRequested(bool matchCase);
    // The editor replaces its selection, when it has one, and then calls find().
    void replaceRequested(const QString& replacement, bool matchCase);
    void replaceAllRequested(const QString& find, const QString& replacement, bool matchCase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findTextChanged();

    SearchState& m_search;
    QLineEdit* m_findText = nullptr;
    QLineEdit* m_replaceText = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_replace = nullptr;
    QPushButton* m_replaceAll = nullptr;
};

// Ctrl+T in a text box: a TAB at the caret, a selection kept.
void insertTabAtCaret(QLineEdit* box);

} // namespace corvane
