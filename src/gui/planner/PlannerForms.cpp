/*
 * Builds the planner's three dialogs: the entry editor, the highlight dialog and the save-changes
 * question. The editor collects its widgets into an EditedEntry through edited(). Save, Enter in
 * the caption box and Ctrl+S all go through trySave, which closes the dialog only when the save
 * handler returns true. Every other way of closing goes through reject: when the text differs from
 * what was loaded, it first calls askSaveChanges and, on yes, tries to save instead of closing.
 * The m_closing flag stops that question from being asked again once the dialog is already
 * closing.
 */
#include "gui/planner/PlannerForms.h"

#include "gui/planner/PaletteButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

PlannerEditor::PlannerEditor(const LoadedEntry& loaded, QString fittedCaption, Handlers handlers, QWidget* parent)
    : QDialog(parent)
    , m_handlers(std::move(handlers))
    , m_loadedText(loaded.entry.text)
{
    setObjectName(QStringLiteral("EditYP"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral(" Editor"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setPlainText(loaded.entry.text);
    m_text->setTabChangesFocus(true);
    m_caption = new QLineEdit(this);
    m_caption->setObjectName(QStringLiteral("ClipName"));
    // The caption box takes at most PlannerEntry::CaptionWidth characters, the same cap the
    // highlight dialog sets on its caption box.
    m_caption->setMaxLength(static_cast<int>(PlannerEntry::CaptionWidth));
    m_caption->setText(fittedCaption);
    m_colours = new PaletteButtons(this);
    m_colours->setColour(loaded.entry.colour);
    m_thisYear = new QRadioButton(QStringLiteral("This year only"), this);
    m_thisYear->setObjectName(QStringLiteral("RepeatOption0"));
    m_everyYear = new QRadioButton(QStringLiteral("Every year"), this);
    m_everyYear->setObjectName(QStringLiteral("RepeatOption1"));
    (loaded.kind == EntryKind::EveryYear ? m_everyYear : m_thisYear)->setChecked(true);
    m_saveButton = new QPushButton(QStringLiteral("Save"), this);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    // With neither button auto-default, the dialog has no default button. Enter in the caption box
    // then reaches only returnPressed, so it saves once and does not also press a focused button.
    m_saveButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(new QLabel(QStringLiteral("Caption:"), this));
    captionRow->addWidget(m_caption, 1);
    captionRow->addWidget(m_saveButton);
    captionRow->addWidget(m_cancelButton);
    layout->addLayout(captionRow);
    auto* lower = new QHBoxLayout;
    lower->addWidget(m_colours);
    auto* repeat = new QVBoxLayout;
    repeat->addWidget(m_thisYear);
    repeat->addWidget(m_everyYear);
    repeat->addStretch();
    lower->addLayout(repeat);
    lower->addStretch();
    layout->addLayout(lower);

    // Tab runs as a closed cycle: text, caption, Save, Cancel, each palette button in index order,
    // the two repeat options, and back to the text.
    setTabOrder(m_text, m_caption);
    setTabOrder(m_caption, m_saveButton);
    setTabOrder(m_saveButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_colours->button(0));
    for (int i = 1; i < CellPalette::Size; ++i) {
        setTabOrder(m_colours->button(i - 1), m_colours->button(i));
    }
    setTabOrder(m_colours->button(CellPalette::Size - 1), m_thisYear);
    setTabOrder(m_thisYear, m_everyYear);
    setTabOrder(m_everyYear, m_text);

    connect(m_saveButton, &QPushButton::clicked, this, &PlannerEditor::trySave);
    connect(m_cancelButton, &QPushButton::clicked, this, &PlannerEditor::reject);
    connect(m_caption, &QLineEdit::returnPressed, this, &PlannerEditor::trySave);
    // Home on the palette jumps back to the text, and End jumps to whichever repeat option is
    // checked.
    connect(m_colours, &PaletteButtons::homePressed, m_text, [this] { m_text->setFocus(); });
    connect(m_colours, &PaletteButtons::endPressed, this, [this] {
        (m_everyYear->isChecked() ? m_everyYear : m_thisYear)->setFocus();
    });
    // The filter sees F1 in the text and caption boxes before they handle it, so F1 switches
    // between those two boxes.
    m_text->installEventFilter(this);
    m_caption->installEventFilter(this);
    m_text->setFocus();
}

EditedEntry PlannerEditor::edited() const
{
    EditedEntry result;
    result.entry.text = m_text->toPlainText();
    result.entry.caption = m_caption->text().trimmed();
    // A blank caption is taken from the text, but only when there is text. With both empty, the
    // entry keeps an empty caption.
    if (result.entry.caption.isEmpty() && !result.entry.text.isEmpty()) {
        result.entry.caption = PlannerEntry::captionFromText(result.entry.text);
    }
    result.entry.colour = m_colours->colour();
    result.repeat = m_everyYear->isChecked() ? EntryKind::EveryYear : EntryKind::ThisYear;
    return result;
}

void PlannerEditor::trySave()
{
    // Without a save handler, or when the handler refuses, nothing happens and the editor stays
    // open with its contents.
    if (m_handlers.save && m_handlers.save(edited())) {
        // Set before accept so that a reject arriving while the dialog closes goes straight to
        // QDialog::reject without asking.
        m_closing = true;
        accept();
    }
}

void PlannerEditor::reject()
{
    // Only the text is compared with what was loaded, so a changed caption, colour or repeat
    // option alone closes without asking.
    if (!m_closing && m_text->toPlainText() != m_loadedText && m_handlers.askSaveChanges
        && m_handlers.askSaveChanges()) {
        // Returning here skips QDialog::reject, so if the save handler refuses, the editor stays
        // open instead of losing the edit.
        trySave();
        return;
    }
    m_closing = true;
    QDialog::reject();
}

bool PlannerEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1) {
            (watched == m_text ? static_cast<QWidget*>(m_caption) : m_text)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PlannerEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        // F2 from anywhere in the dialog moves focus to the palette button of the chosen colour.
        m_colours->focusChosen();
        return;
    }
    if (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier)) {
        trySave();
        return;
    }
    // Reached only for widgets without the filter, such as the buttons and the palette, where F1
    // returns focus to the text.
    if (event->key() == Qt::Key_F1) {
        m_text->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

PlannerRecolorForm::PlannerRecolorForm(const QString& caption, ColorRef colour, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RecolorYP"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral(" Highlight Clip"));
    m_caption = new QLineEdit(caption, this);
    m_caption->setMaxLength(static_cast<int>(PlannerEntry::CaptionWidth));
    m_colours = new PaletteButtons(this);
    m_colours->setColour(colour);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // OK is the default button, so Enter in the caption box accepts the dialog.
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Caption:"), this));
    layout->addWidget(m_caption);
    layout->addWidget(new QLabel(QStringLiteral("Leave blank to retain current caption(s)"), this));
    layout->addWidget(m_colours);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_caption->setFocus();
}

std::optional<QString> PlannerRecolorForm::caption() const
{
    // A caption of only spaces counts as blank, and the caller gets nothing, meaning each chosen
    // day keeps its own caption.
    const QString text = m_caption->text().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

ColorRef PlannerRecolorForm::colour() const
{
    return m_colours->colour();
}

SaveYPChangesForm::SaveYPChangesForm(const QString& productCaption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveYPChanges"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(productCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The entry has been edited."), this));
    auto* save = new QPushButton(QStringLiteral("Save Changes"), this);
    auto* abandon = new QPushButton(QStringLiteral("Abandon Changes"), this);
    // "Save Changes" is the default button, so Enter answers yes. Closing the window rejects the
    // dialog, which counts as abandoning the changes.
    save->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(abandon);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(abandon, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace corvane
