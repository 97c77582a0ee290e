/*
 * Shows one checkbox per TxtOptions option, ticked from the editor, and sends every change to
 * TxtOptionsEditor::setOption at once; there is no OK button. Holding Shift, Ctrl or Alt during a
 * change applies it to all views. Keys arrive both through the filter on each box and through
 * keyPressEvent on the dialog, and both go to handleKey. In handleKey, Esc closes the dialog,
 * Enter toggles the focused box, and keys known to optionForKey move focus to their box.
 */
#include "gui/texttools/TxtOptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Captions are indexed by option number, so their order must follow the TxtOptions::Option values.
const std::array<const char*, TxtOptions::OptionCount> boxCaptions {
    "Remove email indenting chevrons ( > )",
    "Remove HTML encoding",
    "Remove high ASCII characters",
    "Replace single carriage returns",
    "Word wrap (remove hard returns)",
    "Remove surplus space characters",
    "Remove surplus blank lines",
    "Add a blank line between paragraphs",
    "Change to upper case",
    "Change to lower case",
    "Change to proper case",
};

// Any of these modifiers counts as "all views", though the note shown to the user mentions only
// Ctrl.
constexpr Qt::KeyboardModifiers allViewsModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// A note that closes the dialog when clicked.
class ClosingNote : public QLabel
{
public:
    ClosingNote(const QString& text, QDialog* dialog)
        : QLabel(text, dialog)
        , m_dialog(dialog)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setFrameShape(QFrame::Box);
    }

protected:
    // Any mouse press on the note closes the dialog.
    void mousePressEvent(QMouseEvent*) override { m_dialog->close(); }

private:
    QDialog* m_dialog;
};

} // namespace

QString TxtOptionsDialog::caption(TxtOptionsEditor::Target target)
{
    // AutoClean gets the first caption and every other target the second.
    return target == TxtOptionsEditor::Target::AutoClean ? QStringLiteral(" Auto Cleaning Options")
                                                         : QStringLiteral(" Txt Button Options");
}

TxtOptionsDialog::TxtOptionsDialog(TxtOptionsEditor& editor, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
{
    setWindowTitle(caption(editor.target()));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    // Always ticked and disabled: this box is not in m_boxes and never reaches the editor.
    auto* plainText = new QCheckBox(QStringLiteral("Remove font, size and color data."), this);
    plainText->setChecked(true);
    plainText->setEnabled(false);
    layout->addWidget(plainText);

    for (int n = 0; n < TxtOptions::OptionCount; ++n) {
        const auto option = static_cast<TxtOptions::Option>(n);
        auto* box = new QCheckBox(QString::fromLatin1(boxCaptions[n]), this);
        box->setChecked(editor.isOn(option));
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, [this, option] {
            // The clicked signal carries no modifiers, so the ones held at that moment are read
            // from the application.
            applyBox(option, QApplication::keyboardModifiers());
        });
        layout->addWidget(box);
        m_boxes[n] = box;
    }

    // The all-views note is shown only for the ViewTxt target.
    if (editor.target() == TxtOptionsEditor::Target::ViewTxt) {
        layout->addWidget(new ClosingNote(QStringLiteral("NOTE:  To set an option common to all views, click on the "
                                                         "setting you want while holding down the Ctrl key."),
                                          this));
    }
}

void TxtOptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        // Centres on the parent after showing, when the dialog's own size is known. For example, a
        // parent frame centred at (500,400) and a dialog rect centred at (100,80) give a move to
        // (400,320).
        move(parentWidget()->frameGeometry().center() - rect().center());
    }
}

void TxtOptionsDialog::applyBox(TxtOptions::Option option, Qt::KeyboardModifiers modifiers)
{
    m_editor.setOption(option, m_boxes[option]->isChecked(), (modifiers & allViewsModifiers) != 0);
}

bool TxtOptionsDialog::handleKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (int n = 0; n < TxtOptions::OptionCount; ++n) {
            if (m_boxes[n]->hasFocus()) {
                // Enter does not toggle a checkbox by itself, so the box is flipped here and then
                // applied with the key event's own modifiers.
                m_boxes[n]->setChecked(!m_boxes[n]->isChecked());
                applyBox(static_cast<TxtOptions::Option>(n), event->modifiers());
                return true;
            }
        }
        // Enter with no option box focused is not handled here, so QDialog's default handling
        // applies.
        return false;
    }
    if (const auto option = TxtOptionsEditor::optionForKey(event->key())) {
        m_boxes[*option]->setFocus();
        return true;
    }
    return false;
}

bool TxtOptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TxtOptionsDialog::keyPressEvent(QKeyEvent* event)
{
    // Catches keys pressed while focus is not on an option box, which the filter does not see.
    if (!handleKey(event)) {
        QDialog::keyPressEvent(event);
    }
}

} // namespace corvane
