/*
 * Builds the modal options window and keeps every widget a mirror of GeneralOptionsModel. The
 * window has two columns of choice rows, check boxes, a scroll bar and lists, with a help panel
 * below them. Each control is registered in m_rows under its GeneralControl, and each user change
 * goes through choose, which hands the value to the model and then calls refresh to redraw every
 * row from the model's shown, isEnabled and isWarning results. m_refreshing stops the signals that
 * refresh itself fires from going back to the model. Key releases from the dialog and its children
 * pass through eventFilter, which moves the focus to the control the model ties to a plain letter,
 * and closing goes through reject, where the model may correct the typed width and keep the window
 * open.
 */
#include "gui/options/GeneralOptionsDialog.h"

#include "gui/common/FormStyle.h"
#include "gui/common/HelpPanel.h"
#include "gui/options/ChoiceRow.h"
#include "gui/options/OptionsHelp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Turns a control into the int that keys m_rows; the hash is keyed by int, so every insert and
// lookup goes through here.
int key(GeneralControl control)
{
    return static_cast<int>(control);
}

} // namespace

GeneralOptionsDialog::GeneralOptionsDialog(GeneralOptionsModel& model,
                                           Hooks hooks,
                                           const FormStyle& style,
                                           QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_hooks(std::move(hooks))
    , m_help(new HelpPanel(generalOptionsHelp, this))
{
    setWindowTitle(Caption);
    setObjectName(QStringLiteral("SettingsForm"));
    setModal(true);
    // A title and a close button: the window has no size of its own choosing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Shared choice list for the two-way rows whose first button means No: button 0 is No and
    // button 1 is Yes, matching the 0 and 1 the model reports for these controls.
    const QStringList noYes {QStringLiteral("No"), QStringLiteral("Yes")};
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(optionRow(GeneralControl::StartWithSession,
                              QStringLiteral("Start when &Windows starts"),
                              noYes,
                              QStringLiteral("StartMenuOption")));
    // Remind lists Yes first, so choice 0 means Yes here; the model stores that index as it is.
    left->addWidget(optionRow(GeneralControl::Remind,
                              QStringLiteral("Remind when clipboard &full"),
                              {QStringLiteral("Yes"), QStringLiteral("No")},
                              QStringLiteral("RemindOption")));
    left->addWidget(optionRow(GeneralControl::StartMinimized,
                              QStringLiteral("Start &Minimized"),
                              noYes,
                              QStringLiteral("StartMinimizedOption")));
    left->addWidget(optionRow(GeneralControl::ShowInTaskbar,
                              QStringLiteral("Show in Tas&k Bar"),
                              noYes,
                              QStringLiteral("Taskbar")));
    left->addWidget(optionRow(GeneralControl::CloseToTray,
                              QStringLiteral("Close Button Just Minimi&zes"),
                              noYes,
                              QStringLiteral("CloseToTrayOption")));
    left->addWidget(optionRow(GeneralControl::PasteMode,
                              QStringLiteral("Paste Mode"),
                              {QStringLiteral("Direct"), QStringLiteral("Indirect")},
                              QStringLiteral("PasteOption")));
    left->addWidget(optionRow(GeneralControl::PasteMethod,
                              QStringLiteral("Past&e Method"),
                              {QStringLiteral("Primary"), QStringLiteral("Secondary")},
                              QStringLiteral("WinHollinOption")));
    left->addWidget(optionRow(GeneralControl::PasteFileClips,
                              QStringLiteral("Paste F&ile Clips"),
                              noYes,
                              QStringLiteral("FilePaste")));
    left->addWidget(optionRow(GeneralControl::GraphicFormat,
                              QStringLiteral("Large Graphic Clip Format&."),
                              {QStringLiteral("JPEG"), QStringLiteral("Bitmap")},
                              QStringLiteral("GraphicFormat")));
    // Five numbered choices; the model shows choice 4, the last, when its stored value is out of
    // range.
    left->addWidget(optionRow(
        GeneralControl::PicturePaste,
        QStringLiteral("Ima&ge pasting options"),
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
        QStringLiteral("PicOption")));

    // The width for image reductions: its box stands between the caption and the units.
    QWidget* reduce = optionRow(GeneralControl::ReduceUnits,
                                QStringLiteral("Width for image re&ductions"),
                                {QStringLiteral("Ins."), QStringLiteral("Cms.")},
                                QStringLiteral("ReduceOption"));
    // The width box is made a child of the row so it sits inside the row widget and can be
    // inserted into its layout below.
    m_reduceText = new QLineEdit(reduce);
    m_reduceText->setObjectName(QStringLiteral("ReduceText"));
    // Seven characters and a digits-and-dots validator still let through text such as "1.2.3",
    // which the model then cannot read and replaces.
    m_reduceText->setMaxLength(7);
    m_reduceText->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_reduceText));
    m_reduceText->setAccessibleName(QStringLiteral("Width for image reductions"));
    m_reduceText->setText(m_model.reduceText());
    // Index 1 puts the box second in the row's layout, after its first item; the cast relies on
    // the row's layout being a QHBoxLayout.
    static_cast<QHBoxLayout*>(reduce->layout())->insertWidget(1, m_reduceText);
    // optionRow has just appended this row's caption, so last() is it; its mnemonic now focuses
    // the width box rather than a unit button.
    m_captions.last()->setBuddy(m_reduceText);
    // The width entry reuses the row widget as its frame, the same widget ReduceUnits has as its
    // frame.
    m_rows.insert(key(GeneralControl::ReduceWidth), {reduce, nullptr, m_reduceText});
    track(m_reduceText, GeneralControl::ReduceWidth);
    // textEdited fires only for the user's typing, not for setText, so writing the model's
    // replacement back cannot loop. When the model returns nothing, the box keeps exactly what was
    // typed, even if that is below the minimum.
    connect(m_reduceText, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const auto replacement = m_model.typeReduceWidth(text)) {
            m_reduceText->setText(*replacement);
        }
    });
    left->addWidget(reduce);
    left->addStretch(1);

    // Bulk paste delay: a scroll bar between its end labels.
    QGroupBox* bulkFrame = new QGroupBox(QStringLiteral("B&ulk Paste Delay (Ms)"), this);
    auto* bulk = new QScrollBar(Qt::Horizontal, bulkFrame);
    bulk->setObjectName(QStringLiteral("Bulkscrol"));
    // The bar's range equals the range the model accepts, so choose never refuses a value the bar
    // produces; the end labels beside it are fixed text.
    bulk->setRange(GeneralOptionsModel::BulkMinimum, GeneralOptionsModel::BulkMaximum);
    bulk->setSingleStep(GeneralOptionsModel::BulkSmallStep);
    bulk->setPageStep(GeneralOptionsModel::BulkLargeStep);
    bulk->setFocusPolicy(Qt::StrongFocus);
    // The right arrow lengthens the delay.
    bulk->setInvertedControls(false);
    bulk->setAccessibleName(spokenCaption(bulkFrame->title()));
    auto* bulkLayout = new QHBoxLayout(bulkFrame);
    bulkLayout->addWidget(new QLabel(QStringLiteral("200"), bulkFrame));
    bulkLayout->addWidget(bulk, 1);
    bulkLayout->addWidget(new QLabel(QStringLiteral("1000"), bulkFrame));
    m_rows.insert(key(GeneralControl::BulkPasteDelay), {nullptr, nullptr, bulk});
    track(bulkFrame, GeneralControl::BulkPasteDelay);
    track(bulk, GeneralControl::BulkPasteDelay);
    // valueChanged also fires when refresh calls setValue; choose drops those calls because
    // m_refreshing is set.
    connect(bulk, &QScrollBar::valueChanged, this, [this](int value) {
        choose(GeneralControl::BulkPasteDelay, value);
    });

    // Activation by the screen edges.
    QGroupBox* edgeFrame = new QGroupBox(QStringLiteral("Activation by screen edge button..."), this);
    auto* edgeLayout = new QGridLayout(edgeFrame);
    // Each edge's control, visible caption and object name; the captions have no mnemonic, and the
    // T, B, L and R keys reach the boxes through handleKey.
    const struct
    {
        GeneralControl control;
        const char* caption;
        const char* name;
    } edges[] = {{GeneralControl::EdgeTop, "Top", "TopOption"},
                 {GeneralControl::EdgeBottom, "Bottom", "BottomOption"},
                 {GeneralControl::EdgeLeft, "Left", "LeftOption"},
                 {GeneralControl::EdgeRight, "Right", "RightOption"}};
    int column = 0;
    for (const auto& edge : edges) {
        // checkBox parents the box to the dialog; adding it to the grid moves it into edgeFrame.
        // Its accessible name is then replaced with one that carries the frame's title.
        QWidget* box = checkBox(edge.control, QString::fromLatin1(edge.caption), QString::fromLatin1(edge.name));
        box->setAccessibleName(QStringLiteral("Activation by screen edge button: ")
                               + QString::fromLatin1(edge.caption));
        // The four boxes take columns 0 to 3 of the first grid row; the delay list below spans all
        // four.
        edgeLayout->addWidget(box, 0, column++);
    }
    auto* delay = new QComboBox(edgeFrame);
    delay->setObjectName(QStringLiteral("ListButtonDelay"));
    delay->addItems({QStringLiteral("Button appears immediately."), QStringLiteral("Button appears after 1 second.")});
    delay->setAccessibleName(QStringLiteral("Edge button delay"));
    edgeLayout->addWidget(delay, 1, 0, 1, 4);
    m_rows.insert(key(GeneralControl::EdgeDelay), {nullptr, nullptr, delay});
    // The frame is tracked under EdgeTop only; all five edge controls share one help key, so the
    // frame shows the same help as any of them.
    track(edgeFrame, GeneralControl::EdgeTop);
    track(delay, GeneralControl::EdgeDelay);
    // activated fires only for a user choice, not for setCurrentIndex in refresh; the index is the
    // model's 0 or 1.
    connect(delay, &QComboBox::activated, this, [this](int index) { choose(GeneralControl::EdgeDelay, index); });

    // Activation by a hot key.
    QGroupBox* hotKeyFrame = new QGroupBox(QStringLiteral("Activation by hot key..."), this);
    auto* hotKeyLayout = new QVBoxLayout(hotKeyFrame);
    auto* useKeyLayout = new QHBoxLayout;
    auto* useKey = new QLabel(QStringLiteral("Use key..."), hotKeyFrame);
    auto* keys = new QComboBox(hotKeyFrame);
    keys->setObjectName(QStringLiteral("ListKey"));
    // The list order is the model's item order, so a list index is the same index choose and shown
    // use; the code stored as item data is not read here.
    for (const HotKeyItem& item : GeneralOptionsModel::hotKeyItems()) {
        keys->addItem(item.caption, item.code);
    }
    keys->setAccessibleName(QStringLiteral("Activation by hot key: Use key"));
    useKey->setBuddy(keys);
    useKeyLayout->addWidget(useKey);
    useKeyLayout->addWidget(keys);
    useKeyLayout->addStretch(1);
    hotKeyLayout->addLayout(useKeyLayout);
    m_rows.insert(key(GeneralControl::HotKey), {nullptr, nullptr, keys});
    track(hotKeyFrame, GeneralControl::HotKey);
    track(useKey, GeneralControl::HotKey);
    track(keys, GeneralControl::HotKey);
    connect(keys, &QComboBox::activated, this, [this](int index) { choose(GeneralControl::HotKey, index); });
    QWidget* with = optionRow(
        GeneralControl::HotKeyModifier,
        QStringLiteral("With..."),
        {QStringLiteral("None"), QStringLiteral("Ctrl"), QStringLiteral("Alt"), QStringLiteral("Ctrl + Alt")},
        QStringLiteral("ExtendedOption"));
    // Its caption lines up with "Use key...", not with the rows of the other column.
    m_captions.removeLast();
    // Moved into the hot key frame before it is laid out there, with its margins zeroed so it
    // lines up under the list.
    with->setParent(hotKeyFrame);
    with->layout()->setContentsMargins(0, 0, 0, 0);
    hotKeyLayout->addWidget(with);

    auto* right = new QVBoxLayout;
    right->addWidget(bulkFrame);
    right->addWidget(edgeFrame);
    right->addWidget(hotKeyFrame);
    right->addStretch(1);

    auto* checks = new QVBoxLayout;
    checks->setSpacing(2);
    checks->addWidget(checkBox(GeneralControl::NoDeleteConfirm,
                               QStringLiteral("Skip \"Are you sure\" when permanently deleting"),
                               QStringLiteral("NoDelConfirmCheck")));
    checks->addWidget(checkBox(GeneralControl::CaptureSound,
                               QStringLiteral("S&ound when new clips are captured"),
                               QStringLiteral("Soundcheck")));
    checks->addWidget(checkBox(GeneralControl::GraphicFromFiles,
                               QStringLiteral("Create graphic clips during file copying."),
                               QStringLiteral("GraphicFileCheck")));
    checks->addWidget(checkBox(GeneralControl::AutoStrip,
                               QStringLiteral("Strip all data from the Windows clipboard e&xcept plain text."),
                               QStringLiteral("AutoStripCheck")));
    auto* cleanUp = new QPushButton(QStringLiteral("Add Text Clean Up Options"), this);
    cleanUp->setObjectName(QStringLiteral("StripOptionsBtn"));
    // With autoDefault off, the button does not become the default button when it takes the focus,
    // so Enter does not press it.
    cleanUp->setAutoDefault(false);
    cleanUp->setAccessibleName(QStringLiteral("Add Text Clean Up Options"));
    m_rows.insert(key(GeneralControl::CleanUpOptions), {nullptr, nullptr, cleanUp});
    track(cleanUp, GeneralControl::CleanUpOptions);
    // Either hook may be empty; with no hook the button does nothing.
    connect(cleanUp, &QPushButton::clicked, this, [this] {
        if (m_hooks.openCleanUpOptions) {
            m_hooks.openCleanUpOptions();
        }
    });
    right->addLayout(checks);
    right->addWidget(cleanUp, 0, Qt::AlignLeft);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(m_help, 1);
    m_help->setFrameShape(QFrame::Box);
    m_help->describeItself(QStringLiteral("helpframe"));
    // Clicking the help panel closes through reject, so the width check there still applies.
    connect(m_help, &HelpPanel::clicked, this, &GeneralOptionsDialog::reject);

    // The filter goes only on the dialog and the children that exist at this point, so every
    // widget must be built first; a widget added later would not pass its key releases to
    // handleKey.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
    prepareForm(this, FormStyle::Kind::Dialog, style);
    // Only the left column's captions are aligned, since the "With..." caption was taken out of
    // the list.
    alignCaptions(m_captions);
    // Room for "0000.000" plus 16 pixels, measured with the box's font as it stands after
    // prepareForm.
    m_reduceText->setMaximumWidth(m_reduceText->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 16);
    // Room for the longest help text; the dialog keeps the size its controls need.
    m_help->reserveRoom(columns->sizeHint().width());
    // SetFixedSize makes the dialog always take its layout's size hint, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Brings every row into line with the model; until now only the width box held a value.
    refresh();
}

// Numbers the choices from 0 so a button's id is the value the model's choose and shown use; the
// PicturePaste row's ids run 0 to 4.
QWidget* GeneralOptionsDialog::optionRow(GeneralControl control,
                                         const QString& caption,
                                         const QStringList& choices,
                                         const QString& name)
{
    QList<std::pair<int, QString>> numbered;
    for (int index = 0; index < choices.size(); ++index) {
        numbered.append({index, choices.at(index)});
    }
    const ChoiceRow row = makeChoiceRow(this, caption, numbered, name);
    // Collected for alignCaptions; a caller may take its caption out again, as the hot key row
    // does.
    m_captions.append(row.caption);
    for (QAbstractButton* option : row.options->buttons()) {
        track(option, control);
    }
    track(row.row, control);
    track(row.caption, control);
    // frame is the row widget and options the button group; control stays null, which tells
    // refresh to use the group.
    m_rows.insert(key(control), {row.row, row.options, nullptr});
    // idToggled fires for the button turned off and for the one turned on; only the checked one is
    // passed on, so each change reaches the model once.
    connect(row.options, &QButtonGroup::idToggled, this, [this, control](int id, bool checked) {
        if (checked) {
            choose(control, id);
        }
    });
    return row.row;
}

// clicked comes only from the user, never from setChecked in refresh, and sends 1 or 0 to the
// model. The box starts as a child of the dialog; callers move it by adding it to their layouts.
QWidget* GeneralOptionsDialog::checkBox(GeneralControl control, const QString& caption, const QString& name)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setAccessibleName(spokenCaption(caption));
    m_rows.insert(key(control), {nullptr, nullptr, box});
    track(box, control);
    connect(box, &QCheckBox::clicked, this, [this, control](bool checked) { choose(control, checked ? 1 : 0); });
    return box;
}

// Registers the widget with the help panel under the model's help key, so all widgets of one
// control, and controls sharing a key, show the same text.
void GeneralOptionsDialog::track(QWidget* widget, GeneralControl control)
{
    m_help->track(widget, GeneralOptionsModel::helpKey(control));
}

// Every user change ends here: the model applies and saves it, then refresh redraws every row. The
// model's result is not checked; a refused choice, such as a failed autostart change, is undone on
// screen because refresh shows the model's value again.
void GeneralOptionsDialog::choose(GeneralControl control, int value)
{
    // Set only while refresh runs; setValue, setChecked and setCurrentIndex there can emit signals
    // that land here, and those are not new choices.
    if (m_refreshing) {
        return;
    }
    m_model.choose(control, value);
    // Other units may raise the width to their minimum; the box otherwise shows what was typed.
    if (control == GeneralControl::ReduceUnits) {
        m_reduceText->setText(m_model.reduceText());
    }
    refresh();
}

void GeneralOptionsDialog::refresh()
{
    m_refreshing = true;
    // Every registered control is redrawn, not only the changed one, since the model may refuse or
    // adjust a value.
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        const auto control = static_cast<GeneralControl>(row.key());
        const Row& shown = row.value();
        const int value = m_model.shown(control);
        if (shown.options) {
            // A value with no button of that id leaves the previous check in place.
            if (QAbstractButton* chosen = shown.options->button(value)) {
                chosen->setChecked(true);
            }
            for (QAbstractButton* option : shown.options->buttons()) {
                // The model disables only StartWithSession, when autostart is not offered.
                option->setEnabled(m_model.isEnabled(control));
            }
        } else if (auto* box = qobject_cast<QCheckBox*>(shown.control)) {
            box->setChecked(value == 1);
        } else if (auto* list = qobject_cast<QComboBox*>(shown.control)) {
            list->setCurrentIndex(value);
        } else if (auto* bar = qobject_cast<QScrollBar*>(shown.control)) {
            bar->setValue(value);
        }
        // Option rows and the width row are coloured as a whole; single widgets are coloured
        // themselves.
        QWidget* coloured = shown.frame ? shown.frame : shown.control;
        // ReduceWidth is skipped because its frame is ReduceUnits' row, which is coloured through
        // the ReduceUnits entry.
        if (coloured && control != GeneralControl::ReduceWidth) {
            showWarning(coloured, m_model.isWarning(control));
        }
    }
    m_refreshing = false;
}

QWidget* GeneralOptionsDialog::focusTarget(GeneralControl control) const
{
    // A control with no entry gives a default Row of null pointers, so the result is null.
    const Row row = m_rows.value(key(control));
    if (row.options) {
        QAbstractButton* chosen = row.options->checkedButton();
        // With nothing checked, the first button; value(0) gives null for a group with no buttons.
        return chosen ? chosen : row.options->buttons().value(0);
    }
    return row.control;
}

// Runs for Escape, the close button and a click on the help panel. If the typed width is below its
// units' minimum, the model stores the minimum, the box shows it and takes the focus, the alert
// hook sounds, and the dialog stays open; the next reject closes it, as the width then meets the
// minimum.
void GeneralOptionsDialog::reject()
{
    if (const auto corrected = m_model.correctOnClose()) {
        m_reduceText->setText(*corrected);
        m_reduceText->setFocus();
        if (m_hooks.playAlertSound) {
            m_hooks.playAlertSound();
        }
        return;
    }
    QDialog::reject();
}

// Returns true when the key is one of the model's shortcut keys, whether or not the focus moved,
// so a null or disabled target still swallows the key.
bool GeneralOptionsDialog::handleKey(QKeyEvent* event)
{
    // Combinations with Ctrl or Alt are left to other handling; Shift is not excluded.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        return false;
    }
    QWidget* focused = focusWidget();
    // A list takes letters to choose its entry; the width box keeps Home and End for its cursor.
    if (qobject_cast<QComboBox*>(focused)) {
        return false;
    }
    if (focused == m_reduceText && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        return false;
    }
    // Keys the model does not map, such as digits or arrows, pass through untouched.
    const auto control = GeneralOptionsModel::controlForKey(event->key());
    if (!control) {
        return false;
    }
    if (QWidget* target = focusTarget(*control); target && target->isEnabled()) {
        target->setFocus(Qt::ShortcutFocusReason);
    }
    return true;
}

// The filter sits on every child, so the release is caught whichever widget has the focus;
// handleKey decides by the focused widget, not by watched.
bool GeneralOptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Letters move the focus when they are let go, as their press went to the control that had it.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()
        && handleKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
