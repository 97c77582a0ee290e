#pragma once

#include "foundation/ClipCaption.h"
#include "planner/PlannerEntries.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace corvane {

class PaletteButtons;

// What the entry editor saves.
struct EditedEntry
{
    PlannerEntry entry;
    EntryKind repeat = EntryKind::ThisYear;
};

// The entry editor (" Editor"): the text, the caption, the colour and whether the entry is for this year
// only or every year. Save hands the entry to the save handler, which may refuse (the editor then stays).
// Closing in any other way with the text changed asks first whether to save.
class PlannerEditor : public QDialog
{
    Q_OBJECT

public:
    struct Handlers
    {
        // True when the entry was saved; the editor closes.
        std::function<bool(const EditedEntry&)> save;
        // The edited-entry question: true for "Save Changes".
        std::function<bool()> askSaveChanges;
    };

    PlannerEditor(const LoadedEntry& loaded, QString fittedCaption, Handlers handlers, QWidget* parent = nullptr);

    EditedEntry edited() const;
    QPlainTextEdit* textBox() const { return m_text; }
    QLineEdit* captionBox() const { return m_caption; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void trySave();

    Handlers m_handlers;
    QString m_loadedText;
    QPlainTextEdit* m_text = nullptr;
    QLineEdit* m_caption = nullptr;
    PaletteButtons* m_colours = nullptr;
    QRadioButton* m_thisYear = nullptr;
    QRadioButton* m_everyYear = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_closing = false;
};

// The highlight dialog (" Highlight Clip"): a caption for the chosen days, blank to keep theirs, and a colour.
class PlannerRecolorForm : public QDialog
{
    Q_OBJECT

public:
    PlannerRecolorForm(const QString& caption, ColorRef colour, QWidget* parent = nullptr);

    // Nothing when the caption was left blank.
    std::optional<QString> caption() const;
    ColorRef colour() const;

private:
    QLineEdit* m_caption = nullptr;
    PaletteButtons* m_colours = nullptr;
};

// "The entry has been edited." with "Save Changes" and "Abandon Changes"; accepted means save.
class SaveYPChangesForm : public QDialog
{
    Q_OBJECT

public:
    SaveYPChangesForm(const QString& productCaption, QWidget* parent = nullptr);
};

} // namespace corvane
