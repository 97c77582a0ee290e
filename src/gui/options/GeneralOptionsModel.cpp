/*
 * Translates between the stored options record and the values the options dialog shows, and
 * applies the dialog's choices back to the record. shown turns each stored field into the index or
 * 0/1 a widget uses, with a fallback for out-of-range data. choose checks the value's range,
 * writes the field and saves through the saveOptions hook; autostart goes to the shell port, and
 * the auto-strip, hot key and close button changes also go to their hooks. The reduce width keeps
 * two values, the last typed one in m_typedWidth and the stored one in the record, which only
 * takes widths at or above the units' minimum until correctOnClose or a units change brings them
 * together. Static functions give the hot key list, the letter shortcuts and the help keys.
 */
#include "gui/options/GeneralOptionsModel.h"

#include "foundation/OptionsRecord.h"
#include "foundation/UserMessages.h"
#include "platform/ShellPort.h"

#include <Qt>

#include <cmath>

namespace corvane {

namespace {

// Shown through UserMessages when the shell refuses the change or reads back a different state.
const QString AutostartFailedText = QStringLiteral(
    "The program could not change its entry in the autostart folder of your desktop session, so this choice has "
    "not taken effect.");

// Booleans are stored 0 and -1; check boxes 0 and 1.
int shownBoolean(std::int16_t value, bool fallback)
{
    // Values other than 0 and -1 show the fallback: a stored 5 shows 1 for ShowInTaskbar and 0 for
    // CloseToTray.
    if (value == 0 || value == -1) {
        return value == -1 ? 1 : 0;
    }
    return fallback ? 1 : 0;
}

bool isChoice(int value, int count)
{
    return value >= 0 && value < count;
}

// Builds 41 entries in list order: None with code 0, two punctuation keys, A to Z with codes 65 to
// 90, then F1 to F12 with codes 1 to 12. The list index is what the dialog's list and choose use;
// the code is what the record stores.
QList<HotKeyItem> buildHotKeyItems()
{
    QList<HotKeyItem> items {{QStringLiteral("None"), 0}, {QStringLiteral("/"), 191}, {QStringLiteral("\\"), 220}};
    for (int letter = 0; letter < 26; ++letter) {
        items.append({QString(QChar(u'A' + letter)), 65 + letter});
    }
    for (int key = 1; key <= 12; ++key) {
        items.append({QStringLiteral("F%1").arg(key), key});
    }
    return items;
}

} // namespace

// m_typedWidth starts as the stored width, so correctOnClose also acts on a stored width below the
// minimum when the user never types.
GeneralOptionsModel::GeneralOptionsModel(OptionsRecord& options,
                                         Hooks hooks,
                                         Autostart autostart,
                                         UserMessages& messages)
    : m_options(options)
    , m_hooks(std::move(hooks))
    , m_autostart(std::move(autostart))
    , m_messages(messages)
    , m_typedWidth(options.reduceWidth)
{ }

const QList<HotKeyItem>& GeneralOptionsModel::hotKeyItems()
{
    // Built once, on first use; a function-local static is initialised a single time, even across
    // threads.
    static const QList<HotKeyItem> items = buildHotKeyItems();
    return items;
}

// Index of the first entry whose code matches; a code found in no entry maps to index 0, None.
int GeneralOptionsModel::hotKeyIndex(int code)
{
    const QList<HotKeyItem>& items = hotKeyItems();
    for (int index = 0; index < items.size(); ++index) {
        if (items.at(index).code == code) {
            return index;
        }
    }
    return 0;
}

// Returns what the dialog should show: a button id, 0 or 1 for a check box, a list index, or the
// delay in milliseconds. Out-of-range stored data is not passed on; each case falls back to a
// valid value.
int GeneralOptionsModel::shown(GeneralControl control) const
{
    const OptionsRecord& o = m_options;
    switch (control) {
    case GeneralControl::StartWithSession:
        // Read from the shell each time, not from the record, so the dialog shows the autostart
        // state the shell reports.
        return m_autostart.shell.isAutostart(m_autostart.name) ? 1 : 0;
    case GeneralControl::Remind:
        // Stored as the choice index itself, where 0 is Yes in the dialog's Yes/No order; any
        // nonzero value shows No.
        return o.noFullReminder == 0 ? 0 : 1;
    case GeneralControl::StartMinimized:
        return o.startMinimized == 0 ? 0 : 1;
    case GeneralControl::ShowInTaskbar:
        return shownBoolean(o.showInTaskbar, true);
    case GeneralControl::CloseToTray:
        return shownBoolean(o.closeToTray, false);
    case GeneralControl::PasteMode:
        return o.pasteMode == 1 ? 1 : 0;
    case GeneralControl::PasteMethod:
        return o.pasteMethod == 1 ? 1 : 0;
    case GeneralControl::PasteFileClips:
        return shownBoolean(o.pasteFileClips, false);
    case GeneralControl::GraphicFormat:
        return o.largeGraphicFormat == 1 ? 1 : 0;
    case GeneralControl::BulkPasteDelay:
        // An out-of-range delay shows 500: a stored 50 shows 500, while the record keeps 50 until
        // the user moves the bar.
        return o.bulkPasteDelay >= BulkMinimum && o.bulkPasteDelay <= BulkMaximum ? o.bulkPasteDelay : 500;
    case GeneralControl::EdgeTop:
        return o.edgeTop == 1 ? 1 : 0;
    case GeneralControl::EdgeBottom:
        return o.edgeBottom == 1 ? 1 : 0;
    case GeneralControl::EdgeLeft:
        return o.edgeLeft == 1 ? 1 : 0;
    case GeneralControl::EdgeRight:
        return o.edgeRight == 1 ? 1 : 0;
    case GeneralControl::EdgeDelay:
        return o.edgeDelay == 1 ? 1 : 0;
    case GeneralControl::HotKey:
        return hotKeyIndex(o.hotKeyCode);
    case GeneralControl::HotKeyModifier:
        return isChoice(o.hotKeyModifier, 4) ? o.hotKeyModifier : 0;
    case GeneralControl::NoDeleteConfirm:
        return shownBoolean(o.noDeleteConfirm, false);
    case GeneralControl::CaptureSound:
        return shownBoolean(o.captureSound, true);
    case GeneralControl::PicturePaste:
        // Out of range shows 4, the last of the five choices.
        return isChoice(o.picturePasteOption, 5) ? o.picturePasteOption : 4;
    case GeneralControl::ReduceUnits:
        return o.reduceUnits == 1 ? 1 : 0;
    case GeneralControl::GraphicFromFiles:
        return o.graphicFromFiles == 1 ? 1 : 0;
    case GeneralControl::AutoStrip:
        // Without the hook the box shows unchecked.
        return m_hooks.autoStrip && m_hooks.autoStrip() ? 1 : 0;
    case GeneralControl::ReduceWidth:
    case GeneralControl::CleanUpOptions:
        return 0;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

bool GeneralOptionsModel::isEnabled(GeneralControl control) const
{
    // Only the autostart row can be disabled, when autostart is not offered.
    return control != GeneralControl::StartWithSession || m_autostart.offered;
}

// Computed from shown, so it follows the same fallbacks. Skipping the delete confirmation,
// auto-strip and the second paste mode warn when on, and autostart warns when off.
bool GeneralOptionsModel::isWarning(GeneralControl control) const
{
    switch (control) {
    case GeneralControl::NoDeleteConfirm:
    case GeneralControl::AutoStrip:
    case GeneralControl::PasteMode:
        return shown(control) == 1;
    case GeneralControl::StartWithSession:
        return shown(control) == 0;
    default:
        return false;
    }
}

// Returns true when the choice was applied; a refused value changes nothing and saves nothing.
bool GeneralOptionsModel::choose(GeneralControl control, int value)
{
    OptionsRecord& o = m_options;
    // boolean writes 1 as -1 and anything else as 0, the stored form shownBoolean reads back;
    // index stores the choice number as it is.
    const auto boolean = [](int v) { return static_cast<std::int16_t>(v == 1 ? -1 : 0); };
    const auto index = [](int v) { return static_cast<std::int16_t>(v); };
    // The delay is a value in a range, not a choice index, so it is checked apart from the count
    // below.
    if (control == GeneralControl::BulkPasteDelay) {
        if (value < BulkMinimum || value > BulkMaximum) {
            return false;
        }
        o.bulkPasteDelay = static_cast<std::int16_t>(value);
        save();
        return true;
    }
    // Number of valid choices: 41 hot key entries, 4 modifiers, 5 picture options and 2 for every
    // other control. HotKey 41 or any negative value is refused.
    const int count = control == GeneralControl::HotKey ? static_cast<int>(hotKeyItems().size())
        : control == GeneralControl::HotKeyModifier     ? 4
        : control == GeneralControl::PicturePaste       ? 5
                                                        : 2;
    if (!isChoice(value, count) || control == GeneralControl::ReduceWidth
        || control == GeneralControl::CleanUpOptions) {
        return false;
    }
    switch (control) {
    case GeneralControl::StartWithSession: {
        // When autostart is not offered the buttons are disabled; a value arriving anyway is
        // refused.
        if (!m_autostart.offered) {
            return false;
        }
        // Success is judged by reading the state back from the shell, so a write that reports
        // success but leaves the old state still warns and returns false. Nothing is saved, as the
        // record holds no autostart field.
        const bool written = m_autostart.shell.setAutostart(value == 1, m_autostart.name, m_autostart.executable);
        if (!written || shown(control) != value) {
            m_messages.warning(AutostartFailedText);
            return false;
        }
        return true;
    }
    case GeneralControl::Remind:
        o.noFullReminder = index(value);
        break;
    case GeneralControl::StartMinimized:
        o.startMinimized = index(value);
        break;
    case GeneralControl::ShowInTaskbar:
        o.showInTaskbar = boolean(value);
        break;
    case GeneralControl::CloseToTray:
        o.closeToTray = boolean(value);
        // Saved before the hook runs, then the function returns directly so save is not called a
        // second time.
        save();
        if (m_hooks.closeButtonChanged) {
            m_hooks.closeButtonChanged();
        }
        return true;
    case GeneralControl::PasteMode:
        o.pasteMode = index(value);
        break;
    case GeneralControl::PasteMethod:
        o.pasteMethod = index(value);
        break;
    case GeneralControl::PasteFileClips:
        o.pasteFileClips = boolean(value);
        break;
    case GeneralControl::GraphicFormat:
        o.largeGraphicFormat = static_cast<std::uint8_t>(value);
        break;
    case GeneralControl::EdgeTop:
        o.edgeTop = index(value);
        break;
    case GeneralControl::EdgeBottom:
        o.edgeBottom = index(value);
        break;
    case GeneralControl::EdgeLeft:
        o.edgeLeft = index(value);
        break;
    case GeneralControl::EdgeRight:
        o.edgeRight = index(value);
        break;
    case GeneralControl::EdgeDelay:
        o.edgeDelay = index(value);
        break;
    case GeneralControl::HotKey:
    case GeneralControl::HotKeyModifier:
        if (control == GeneralControl::HotKey) {
            // value was already checked against the list size, so at() is in range.
            o.hotKeyCode = static_cast<std::int16_t>(hotKeyItems().at(value).code);
        } else {
            o.hotKeyModifier = index(value);
        }
        save();
        if (m_hooks.reinstallHotKey) {
            m_hooks.reinstallHotKey();
        }
        return true;
    case GeneralControl::NoDeleteConfirm:
        o.noDeleteConfirm = boolean(value);
        break;
    case GeneralControl::CaptureSound:
        o.captureSound = boolean(value);
        break;
    case GeneralControl::PicturePaste:
        o.picturePasteOption = static_cast<std::uint8_t>(value);
        break;
    case GeneralControl::ReduceUnits:
        o.reduceUnits = index(value);
        // The stored width never falls below the minimum of its units.
        if (!(o.reduceWidth >= minimumWidth(value))) {
            // The negated test also catches a NaN width, since every comparison with NaN is false,
            // so NaN is replaced by the minimum too.
            o.reduceWidth = minimumWidth(value);
        }
        // The typed width follows the stored one, so correctOnClose finds nothing to correct after
        // a units change; the dialog then rewrites the box from reduceText.
        m_typedWidth = o.reduceWidth;
        break;
    case GeneralControl::GraphicFromFiles:
        o.graphicFromFiles = index(value);
        break;
    case GeneralControl::AutoStrip:
        // The flag lives in AutoClean.dat, not in the options record.
        if (m_hooks.setAutoStrip) {
            // Only the hook is told; save is skipped since no record field changes.
            m_hooks.setAutoStrip(value == 1);
        }
        return true;
    case GeneralControl::BulkPasteDelay:
    case GeneralControl::ReduceWidth:
    case GeneralControl::CleanUpOptions:
        // Already refused above.
        return false;
    }
    // Shared end for the fields that need no hook: one save per accepted choice.
    save();
    return true;
}

// Shows the stored width to two decimals, using 5 when it is not finite and the units' minimum
// when it is below that; a stored 7.5 gives "7.50" if the minimum is not higher. The record itself
// is not changed.
QString GeneralOptionsModel::reduceText() const
{
    const float minimum = minimumWidth(shown(GeneralControl::ReduceUnits));
    const float width = std::isfinite(m_options.reduceWidth) ? m_options.reduceWidth : 5.0f;
    return QString::number(width < minimum ? minimum : width, 'f', 2);
}

// Called for each edit. Empty text counts as a readable 0, which is remembered but reaches the
// record only if the minimum allows it.
std::optional<QString> GeneralOptionsModel::typeReduceWidth(const QString& text)
{
    bool readable = true;
    float width = 0.0f;
    if (!text.isEmpty()) {
        width = text.toFloat(&readable);
        readable = readable && std::isfinite(width);
    }
    // Unreadable text, such as "1.2.3", resets both widths to 6, saves, and returns "6.00" to
    // replace the box's text.
    if (!readable) {
        m_typedWidth = 6.0f;
        m_options.reduceWidth = 6.0f;
        save();
        return QStringLiteral("6.00");
    }
    m_typedWidth = width;
    // Only widths at or above the current units' minimum reach the record. A lower one waits in
    // m_typedWidth for correctOnClose, so a partial value typed on the way to a longer one leaves
    // the stored width as it was.
    if (width >= minimumWidth(m_options.reduceUnits)) {
        m_options.reduceWidth = width;
        save();
    }
    return std::nullopt;
}

// Acts only on the typed width. Below the minimum, which includes a NaN taken from the record at
// construction, it stores and saves the minimum and returns it as text; otherwise nothing changes,
// and nullopt lets the dialog close.
std::optional<QString> GeneralOptionsModel::correctOnClose()
{
    const float minimum = minimumWidth(m_options.reduceUnits);
    if (m_typedWidth >= minimum) {
        return std::nullopt;
    }
    m_typedWidth = minimum;
    m_options.reduceWidth = minimum;
    save();
    return QString::number(minimum, 'f', 2);
}

void GeneralOptionsModel::save()
{
    // With no hook, changes stay in the record and nothing is written.
    if (m_hooks.saveOptions) {
        m_hooks.saveOptions();
    }
}

// Maps a Qt key code to the control the focus jumps to. D and H both lead to the width box, and
// Home and End lead to the top edge and the units. Some letters, such as W and Z, are also the
// underlined letters of their captions. Any other key gives nullopt, so the dialog lets it
// through.
std::optional<GeneralControl> GeneralOptionsModel::controlForKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_A:
        return GeneralControl::HotKey;
    case Qt::Key_B:
        return GeneralControl::EdgeBottom;
    case Qt::Key_C:
        return GeneralControl::GraphicFromFiles;
    case Qt::Key_D:
    case Qt::Key_H:
        return GeneralControl::ReduceWidth;
    case Qt::Key_E:
        return GeneralControl::PasteMethod;
    case Qt::Key_F:
        return GeneralControl::Remind;
    case Qt::Key_G:
        return GeneralControl::PicturePaste;
    case Qt::Key_I:
        return GeneralControl::PasteFileClips;
    case Qt::Key_K:
        return GeneralControl::ShowInTaskbar;
    case Qt::Key_L:
        return GeneralControl::EdgeLeft;
    case Qt::Key_M:
        return GeneralControl::StartMinimized;
    case Qt::Key_O:
        return GeneralControl::CaptureSound;
    case Qt::Key_P:
        return GeneralControl::PasteMode;
    case Qt::Key_R:
        return GeneralControl::EdgeRight;
    case Qt::Key_S:
        return GeneralControl::NoDeleteConfirm;
    case Qt::Key_T:
    case Qt::Key_Home:
        return GeneralControl::EdgeTop;
    case Qt::Key_U:
        return GeneralControl::BulkPasteDelay;
    case Qt::Key_W:
        return GeneralControl::StartWithSession;
    case Qt::Key_X:
        return GeneralControl::AutoStrip;
    case Qt::Key_Z:
        return GeneralControl::CloseToTray;
    case Qt::Key_Period:
        return GeneralControl::GraphicFormat;
    case Qt::Key_End:
        return GeneralControl::ReduceUnits;
    default:
        return std::nullopt;
    }
}

// Each control's key into the help text; controls of one group share a key, such as the five edge
// controls and the two width controls. A value outside the enumerators falls back to the same key
// the dialog gives the help panel itself.
QString GeneralOptionsModel::helpKey(GeneralControl control)
{
    switch (control) {
    case GeneralControl::StartWithSession:
        return QStringLiteral("startmenu");
    case GeneralControl::Remind:
        return QStringLiteral("frame8");
    case GeneralControl::StartMinimized:
        return QStringLiteral("startminimizedoption");
    case GeneralControl::ShowInTaskbar:
        return QStringLiteral("taskbar");
    case GeneralControl::CloseToTray:
        return QStringLiteral("closetotray");
    case GeneralControl::PasteMode:
        return QStringLiteral("pasteoptionframe");
    case GeneralControl::PasteMethod:
        return QStringLiteral("frame4");
    case GeneralControl::PasteFileClips:
        return QStringLiteral("filepaste");
    case GeneralControl::GraphicFormat:
        return QStringLiteral("graphicformat");
    case GeneralControl::BulkPasteDelay:
        return QStringLiteral("bulk");
    case GeneralControl::EdgeTop:
    case GeneralControl::EdgeBottom:
    case GeneralControl::EdgeLeft:
    case GeneralControl::EdgeRight:
    case GeneralControl::EdgeDelay:
        return QStringLiteral("topoption");
    case GeneralControl::HotKey:
    case GeneralControl::HotKeyModifier:
        return QStringLiteral("functionframe");
    case GeneralControl::NoDeleteConfirm:
        return QStringLiteral("nodelconfirm");
    case GeneralControl::CaptureSound:
        return QStringLiteral("sound");
    case GeneralControl::PicturePaste:
        return QStringLiteral("picopt");
    case GeneralControl::ReduceWidth:
    case GeneralControl::ReduceUnits:
        return QStringLiteral("red");
    case GeneralControl::GraphicFromFiles:
        return QStringLiteral("gcopy");
    case GeneralControl::AutoStrip:
        return QStringLiteral("autostrip");
    case GeneralControl::CleanUpOptions:
        return QStringLiteral("cleanup");
    }
    return QStringLiteral("helpframe");
}

} // namespace corvane
