/*
 * Builds the modal "View n Options" dialog and keeps its widgets in step with a ViewOptionsModel.
 * The constructor creates one row per ViewControl, registers it in m_rows under the control's
 * integer value, and gives each widget a help key for the help panel. A user change passes through
 * choose to the model and then through refresh, which reads the shown value of every control back
 * into the widgets; m_refreshing is set meanwhile so those programmatic checks do not write back.
 * An event filter on the dialog and its children records the modifiers of each mouse or key event,
 * so the handlers know whether Ctrl was held for an option, or Shift, Ctrl or Alt for a check box,
 * and then copy the setting to the ordinary views. The same filter handles F1 to F8, Enter and the
 * letter keys.
 */
#include "gui/options/ViewOptionsDialog.h"

#include "gui/common/FormStyle.h"
#include "gui/common/HelpPanel.h"
#include "gui/options/ChoiceRow.h"
#include "gui/options/OptionsHelp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {

// Held while choosing a radio option, by click or Enter, these copy the choice to the ordinary
// views.
constexpr Qt::KeyboardModifiers OptionCopyModifiers = Qt::ControlModifier;
// A check box copies when any one of these is held; Shift, Ctrl or Alt alone each suffices.
constexpr Qt::KeyboardModifiers BoxCopyModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// m_rows is keyed by the enum's integer value; refresh and handleKeyPress cast the key back to
// ViewControl.
int key(ViewControl control)
{
    return static_cast<int>(control);
}

} // namespace

ViewOptionsDialog::ViewOptionsDialog(ViewOptionsModel& model,
                                     int viewIndex,
                                     Hooks hooks,
                                     const FormStyle& style,
                                     QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_hooks(std::move(hooks))
    , m_help(new HelpPanel(viewOptionsHelp, this))
{
    // viewIndex counts from zero, so index 0 gives "View 1 Options".
    setWindowTitle(ViewOptionsModel::caption(viewIndex));
    setObjectName(QStringLiteral("ViewSettingsForm"));
    setModal(true);
    // A title and a close button: the window has no size of its own choosing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Each button's id is the value passed to and read from the model; with two entries, optionRow
    // takes the makeChoiceRow path.
    const QList<std::pair<int, QString>> noYes {{0, QStringLiteral("No")}, {1, QStringLiteral("Yes")}};
    auto* left = new QVBoxLayout;
    left->addWidget(optionRow(ViewControl::ClipsVertical,
                              QStringLiteral("Show Clipboard Vertically"),
                              noYes,
                              QStringLiteral("ClipsVertical")));
    left->addWidget(optionRow(ViewControl::LatestFirst,
                              QStringLiteral("Clipboard &Order Latest First"),
                              noYes,
                              QStringLiteral("LatestFirst")));
    left->addWidget(optionRow(ViewControl::OnTop, QStringLiteral("Keep O&n Top"), noYes, QStringLiteral("OnTop")));
    left->addWidget(optionRow(ViewControl::AutoMinimize,
                              QStringLiteral("Minimize After Pasting"),
                              noYes,
                              QStringLiteral("AutoMinimize")));
    // Option 2 has no caption: it is the second way of using the screen corners, beside option 4.
    left->addWidget(optionRow(ViewControl::Viewer,
                              QStringLiteral("Clip &Preview Window"),
                              {{0, QStringLiteral("Off")},
                               {1, QStringLiteral("Auto Position in Window Corners")},
                               {4, QStringLiteral("Auto Position in Screen Corners")},
                               {2, QString()},
                               {3, QStringLiteral("Manual Positioning")}},
                              QStringLiteral("ViewerOption")));
    // Four choices make this a framed group box; its vertical layout then takes the cell-numbers
    // box below the methods.
    QWidget* keyboard = optionRow(ViewControl::Keyboard,
                                  QStringLiteral("&Keyboard Pasting Method"),
                                  {{0, QStringLiteral("None")},
                                   {1, QStringLiteral("Arrow Keys and Enter")},
                                   {2, QStringLiteral("Paste letters Shown Vertically")},
                                   {3, QStringLiteral("Paste Letters Shown Horizontally")}},
                                  QStringLiteral("KeyboardOption"));
    // The box is created with the dialog as parent and moved into the keyboard frame by this
    // layout; refresh enables it only while arrow keys are shown.
    keyboard->layout()->addWidget(
        checkBox(ViewControl::CellNumbers, QStringLiteral("S&how Cell Numbers"), QStringLiteral("SlotNosCheck")));
    left->addWidget(keyboard);
    left->addStretch(1);

    auto* buttons = new QGroupBox(QStringLiteral("Special Function Buttons"), this);
    auto* buttonsLayout = new QVBoxLayout(buttons);
    // Each entry gives a check box its control, caption and object name; the order of the entries
    // is the order on screen.
    const struct
    {
        ViewControl control;
        const char* caption;
        const char* name;
    } boxes[] = {
        {ViewControl::BFF, "Form Filling Buttons (FF)", "BFF"},
        {ViewControl::BNet, "Internet &Bookmark Buttons (Net)", "BNet"},
        {ViewControl::BEmail, "Email Buttons", "BEmail"},
        {ViewControl::BDial, "Dial Buttons", "BDial"},
        {ViewControl::BRunOpen, "Run / Open Buttons", "BRunOpen"},
        {ViewControl::BUcLc, "Upper &Case / Lower Case Buttons (Uc / Lc)", "BUcLc"},
        {ViewControl::BDos, "DOS Buttons", "BDos"},
        {ViewControl::BTxt, "Unformat Text Buttons (Txt)", "Btxt"},
    };
    for (const auto& box : boxes) {
        buttonsLayout->addWidget(
            checkBox(box.control, QString::fromLatin1(box.caption), QString::fromLatin1(box.name)));
    }
    auto* txt = new QPushButton(QStringLiteral("Txt Button Options"), buttons);
    txt->setObjectName(QStringLiteral("TxtOptiondBtn"));
    txt->setAutoDefault(false);
    txt->setAccessibleName(QStringLiteral("Txt Button Options"));
    buttonsLayout->addWidget(txt, 0, Qt::AlignLeft);
    // The push button is in m_rows only so that a letter key can focus it through focusTarget;
    // refresh skips it because it is neither an option group nor a check box.
    m_rows.insert(key(ViewControl::TxtOptions), {nullptr, nullptr, txt});
    m_help->track(txt, ViewOptionsModel::helpKey(ViewControl::TxtOptions));
    // The frame's own help key is that of the FF buttons.
    m_help->track(buttons, ViewOptionsModel::helpKey(ViewControl::BFF));
    // Without an openTxtOptions hook the button does nothing.
    connect(txt, &QPushButton::clicked, this, [this] {
        if (m_hooks.openTxtOptions) {
            m_hooks.openTxtOptions();
        }
    });

    auto* note
        = new QLabel(QStringLiteral("NOTE:  To set an option common to all views, click on the setting you want "
                                    "while holding down the Ctrl key. With the keyboard, tab to the value and use "
                                    "Ctrl + Enter."),
                     this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);

    auto* right = new QVBoxLayout;
    right->addWidget(buttons);
    right->addWidget(note);
    right->addWidget(m_help, 1);
    m_help->setFrameShape(QFrame::Box);
    m_help->describeItself(QStringLiteral("helpframe"));
    // A click on the help panel closes the dialog through reject.
    connect(m_help, &HelpPanel::clicked, this, &ViewOptionsDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Only widgets that exist at this point get the filter; a widget added later would report
    // neither modifiers nor keys.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
    prepareForm(this, FormStyle::Kind::Dialog, style);
    // m_captions holds only the caption labels of two-choice rows.
    alignCaptions(m_captions);
    // Room for the longest help text; the dialog keeps the size its controls need.
    m_help->reserveRoom(std::max(buttons->sizeHint().width(), m_help->fontMetrics().averageCharWidth() * 60));
    // Under a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The toggles caused here reach choose but are ignored, because refresh sets m_refreshing.
    refresh();
}

QWidget* ViewOptionsDialog::optionRow(ViewControl control,
                                      const QString& caption,
                                      const QList<std::pair<int, QString>>& choices,
                                      const QString& name)
{
    QWidget* frame = nullptr;
    QButtonGroup* options = nullptr;
    // Two choices go to a caption-and-buttons row from makeChoiceRow; more choices get a group box
    // with one radio button per line.
    if (choices.size() == 2) {
        const ChoiceRow row = makeChoiceRow(this, caption, choices, name);
        m_captions.append(row.caption);
        m_help->track(row.caption, ViewOptionsModel::helpKey(control));
        frame = row.row;
        options = row.options;
    } else {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(name + QStringLiteral("Frame"));
        options = new QButtonGroup(box);
        auto* layout = new QVBoxLayout(box);
        layout->setSpacing(2);
        QHBoxLayout* screenCorners = nullptr;
        for (const auto& [id, text] : choices) {
            auto* option = new QRadioButton(text, box);
            // The object name joins name and id, e.g. "ViewerOption4".
            option->setObjectName(name + QString::number(id));
            // The captionless option gets a spoken name of its own so that it can be told apart.
            option->setAccessibleName(
                spokenCaption(caption) + QStringLiteral(": ")
                + (text.isEmpty() ? QStringLiteral("Auto Position in Screen Corners, second way") : text));
            options->addButton(option, id);
            // The option without a caption stands beside "Auto Position in Screen Corners".
            if (id == 4) {
                screenCorners = new QHBoxLayout;
                screenCorners->addWidget(option);
                layout->addLayout(screenCorners);
            } else if (text.isEmpty() && screenCorners) {
                screenCorners->addWidget(option);
                screenCorners->addStretch(1);
            } else {
                layout->addWidget(option);
            }
        }
        frame = box;
    }
    // Every option gets its own help key, but only Keyboard's key carries the id, e.g.
    // "keyboard2".
    for (QAbstractButton* option : options->buttons()) {
        m_help->track(option, ViewOptionsModel::helpKey(control, options->id(option)));
    }
    // Option rows keep their frame, which refresh uses for the warning, and their group; control
    // stays null.
    m_rows.insert(key(control), {frame, options, nullptr});
    m_help->track(frame, ViewOptionsModel::helpKey(control));
    // Unchecking the previous button also emits idToggled, with checked false, and that call is
    // skipped. No modifiers are passed, so this path never copies; copying is left to idClicked.
    connect(options, &QButtonGroup::idToggled, this, [this, control](int id, bool checked) {
        if (checked) {
            choose(control, id, Qt::NoModifier);
        }
    });
    // Qt emits toggled before clicked, so the copy takes the value choose has just stored.
    // Clicking the option already chosen toggles nothing, but it still copies when Ctrl is held.
    connect(options, &QButtonGroup::idClicked, this, [this, control] {
        if (!m_refreshing && (m_inputModifiers & OptionCopyModifiers)) {
            m_model.copyToOrdinaryViews(control);
        }
    });
    return frame;
}

QWidget* ViewOptionsDialog::checkBox(ViewControl control, const QString& caption, const QString& name)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setAccessibleName(spokenCaption(caption));
    // A check box keeps only control in its row, so refresh sets its checked and enabled state but
    // never a warning.
    m_rows.insert(key(control), {nullptr, nullptr, box});
    m_help->track(box, ViewOptionsModel::helpKey(control));
    // clicked comes from user input, not from setChecked in refresh. The modifiers are the ones
    // the event filter stored for this click or key.
    connect(box, &QCheckBox::clicked, this, [this, control](bool checked) {
        choose(control, checked ? 1 : 0, m_inputModifiers);
    });
    return box;
}

void ViewOptionsDialog::choose(ViewControl control, int value, Qt::KeyboardModifiers modifiers)
{
    // Ignores the writes that refresh would cause by checking buttons.
    if (m_refreshing) {
        return;
    }
    // The wait cursor covers model.choose and any copy.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model.choose(control, value);
    // Option rows always pass NoModifier, so only check boxes copy here.
    if (modifiers & BoxCopyModifiers) {
        m_model.copyToOrdinaryViews(control);
    }
    QApplication::restoreOverrideCursor();
    // Re-reading every row shows what the model made of the choice; e.g. a new keyboard method
    // clears the cell-numbers box and may disable it.
    refresh();
}

void ViewOptionsDialog::refresh()
{
    // While this is set, option toggles caused below do not call back into the model.
    m_refreshing = true;
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        const auto control = static_cast<ViewControl>(row.key());
        const int value = m_model.shown(control);
        if (row->options) {
            // A value with no button of that id leaves the row unchanged.
            if (QAbstractButton* chosen = row->options->button(value)) {
                chosen->setChecked(true);
            }
        } else if (auto* box = qobject_cast<QCheckBox*>(row->control)) {
            box->setChecked(value == 1);
            box->setEnabled(m_model.isEnabled(control));
        }
        // Only option rows have a frame; of these, the model flags only On Top while it shows Yes.
        if (row->frame) {
            showWarning(row->frame, m_model.isWarning(control));
        }
    }
    m_refreshing = false;
}

QWidget* ViewOptionsDialog::focusTarget(ViewControl control) const
{
    // A control with no row gives a Row of nulls, and so a null target.
    const Row row = m_rows.value(key(control));
    if (row.options) {
        QAbstractButton* chosen = row.options->checkedButton();
        // With nothing checked, the first button takes the focus; an empty group gives null.
        return chosen ? chosen : row.options->buttons().value(0);
    }
    return row.control;
}

bool ViewOptionsDialog::handleKeyPress(QKeyEvent* event)
{
    // F1 to F8 give views 0 to 7; the dialog closes with accept and the caller reads
    // requestedView.
    if (const auto view = ViewOptionsModel::viewForKey(event->key())) {
        m_requestedView = *view;
        accept();
        return true;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    // Enter toggles a focused box; Ctrl + Enter also sends a focused choice to every ordinary view.
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        // Only one widget has the focus, so the hash's iteration order does not matter.
        const auto control = static_cast<ViewControl>(row.key());
        if (auto* box = qobject_cast<QCheckBox*>(row->control); box && focusWidget() == box) {
            // A disabled box still consumes the Enter.
            if (box->isEnabled()) {
                box->setChecked(!box->isChecked());
                // setChecked does not emit the box's clicked signal, so the choice is made here
                // with the key's own modifiers.
                choose(control, box->isChecked() ? 1 : 0, event->modifiers());
            }
            return true;
        }
        if (row->options) {
            for (QAbstractButton* option : row->options->buttons()) {
                if (focusWidget() == option) {
                    // Checking the option reaches choose through idToggled; with Ctrl held, the
                    // copy then takes the stored value.
                    option->setChecked(true);
                    if (event->modifiers() & OptionCopyModifiers) {
                        m_model.copyToOrdinaryViews(control);
                    }
                    return true;
                }
            }
        }
    }
    return false;
}

bool ViewOptionsDialog::handleKeyRelease(QKeyEvent* event)
{
    // Combinations with Ctrl or Alt are passed on; Shift does not stop the jump.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        return false;
    }
    // Letters move the focus on release; e.g. K focuses the chosen keyboard method and T the Txt
    // Options button.
    const auto control = ViewOptionsModel::controlForKey(event->key());
    if (!control) {
        return false;
    }
    if (QWidget* target = focusTarget(*control); target && target->isEnabled()) {
        target->setFocus(Qt::ShortcutFocusReason);
    }
    // A mapped key is consumed even when no enabled target exists, e.g. H while the cell-numbers
    // box is disabled.
    return true;
}

bool ViewOptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A click or a key applies with the modifiers held at that moment.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        // This is stored before the target sees the event, so a check box's clicked, emitted on
        // release, reads the modifiers of that release.
        m_inputModifiers = static_cast<QMouseEvent*>(event)->modifiers();
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        m_inputModifiers = static_cast<QKeyEvent*>(event)->modifiers();
    }
    // Presses are handled even when auto-repeated, while releases count only when real.
    if (event->type() == QEvent::KeyPress && handleKeyPress(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()
        && handleKeyRelease(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
