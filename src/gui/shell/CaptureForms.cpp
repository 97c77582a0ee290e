/*
 * Builds the three modal forms the capture side shows: the full reminder, the locked-clipboard
 * report and the editor of excluded programs. Each is laid out from word-wrapped plain-text labels
 * made by one helper, then styled by prepareForm. Callers run exec and read the answer: the
 * reminder's done code, ReporterForm::choice after exec, or ExcludeForm::text once accepted.
 */
#include "gui/shell/CaptureForms.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Plain text keeps a window caption or file name from another program from being read as markup.
// Bold labels also get a tag property set to B.
QLabel* label(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setProperty("tag", QStringLiteral("B"));
    }
    return label;
}

// The example panel of the exclude form: a click on it acts as "OK".
class ClickablePanel : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void()> clicked;

protected:
    // The base handler runs first; the callback runs only when one was set, and on the release of
    // any button.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QWidget::mouseReleaseEvent(event);
        if (clicked) {
            clicked();
        }
    }
};

} // namespace

RemindForm::RemindForm(const QString& productName, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RemindForm"));
    setWindowTitle(productName);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(QStringLiteral("The multi-cliboard is now full."), this, true));
    auto* buttons = new QHBoxLayout;
    const QStringList captions {QStringLiteral("OK"),
                                QStringLiteral("Go to clipboard"),
                                QStringLiteral("Turn off reminder")};
    // Button i ends the form with done(i), so exec returns the Choice of the same index: the
    // second caption gives GoToClipboard.
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], this);
        // Only the first button, OK, is the default for Enter.
        button->setDefault(i == 0);
        connect(button, &QPushButton::clicked, this, [this, i] { done(i); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    prepareForm(this, FormStyle::Kind::Dialog, style);
}

ReporterForm::ReporterForm(const QString& productName,
                           const ClipboardOwner& owner,
                           const FormStyle& style,
                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReporterForm"));
    setWindowTitle(productName + QStringLiteral(" has a problem!"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(QStringLiteral("The Windows clipboard is locked"), this, true));
    layout->addWidget(label(productName
                                + QStringLiteral(" cannot access the Windows clipboard because it has been locked by a "
                                                 "fault in this program....."),
                            this));
    layout->addWidget(label(QStringLiteral("Program's Window Caption"), this, true));
    // Trimmed first, so a caption made only of spaces shows the fallback text.
    const QString title = owner.title.trimmed();
    layout->addWidget(label(title.isEmpty() ? QStringLiteral("The program has no window caption") : title, this));
    layout->addWidget(label(QStringLiteral("Program's File Name"), this, true));
    // An empty file name shows a fallback line instead.
    layout->addWidget(
        label(owner.program.isEmpty() ? QStringLiteral("Cannot find the program's file name") : owner.program, this));
    layout->addWidget(label(QStringLiteral("What would you like to do?"), this, true));
    // The ids are the option indexes, which choice() maps back to LockedChoice.
    m_choices = new QButtonGroup(this);
    const QStringList options {QStringLiteral("Close the faulty program"),
                               QStringLiteral("Allow more time for the fault to clear"),
                               QStringLiteral("Close ") + productName};
    for (int i = 0; i < options.size(); ++i) {
        auto* option = new QRadioButton(options[i], this);
        // Ending another program takes a choice of the user's: OK alone only waits longer.
        option->setChecked(i == 1);
        m_choices->addButton(option, i);
        layout->addWidget(option);
    }
    layout->addWidget(label(QStringLiteral("You might have to restart your computer to clear the fault."), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    // OK is the only way to accept; Esc or the close box rejects.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
    prepareForm(this, FormStyle::Kind::Dialog, style);
}

LockedChoice ReporterForm::choice() const
{
    // Esc and the close box choose nothing, and nothing is ended.
    if (result() != QDialog::Accepted) {
        return LockedChoice::AllowMoreTime;
    }
    // Accepted with id 1 gives AllowMoreTime and id 2 CloseCorvane; id 0 falls to the default,
    // CloseFaultyProgram.
    switch (m_choices->checkedId()) {
    case 1:
        return LockedChoice::AllowMoreTime;
    case 2:
        return LockedChoice::CloseCorvane;
    default:
        return LockedChoice::CloseFaultyProgram;
    }
}

ExcludeForm::ExcludeForm(const QString& productName, const QString& text, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExcludeForm"));
    setWindowTitle(productName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        label(QStringLiteral("Enter the programs from which you do not want clips to be captured."), this));
    auto* example = new ClickablePanel(this);
    auto* exampleLayout = new QVBoxLayout(example);
    exampleLayout->addWidget(
        label(QStringLiteral("For Example - To exclude clips from MS Word and MS Excel, enter"), example));
    exampleLayout->addWidget(label(QStringLiteral("Microsoft Word"), example));
    exampleLayout->addWidget(label(QStringLiteral("Microsoft Excel"), example));
    // A click on the example accepts the form as OK does and keeps whatever was typed.
    example->clicked = [this] { accept(); };
    layout->addWidget(example);
    m_text = new QPlainTextEdit(this);
    // The current list is shown as given, and text() returns the box unchanged.
    m_text->setPlainText(text);
    layout->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // Clear only empties the box. The form stays open, and nothing is saved unless the caller sees
    // it accepted.
    connect(clear, &QPushButton::clicked, m_text, &QPlainTextEdit::clear);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(clear);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // Styled with the list font rather than the dialog kind the other two forms use.
    prepareForm(this, FormStyle::Kind::ListFont, style);
}

QString ExcludeForm::text() const
{
    return m_text->toPlainText();
}

} // namespace corvane
