#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

struct OptionsRecord;
class ShellPort;
class UserMessages;

// The controls of the general options dialog that hold a value.
enum class GeneralControl {
    StartWithSession, // 0 "No", 1 "Yes"
    Remind, // 0 "Yes", 1 "No"
    StartMinimized,
    ShowInTaskbar,
    CloseToTray,
    PasteMode, // 0 "Direct", 1 "Indirect"
    PasteMethod, // 0 "Primary", 1 "Secondary"
    PasteFileClips,
    GraphicFormat, // 0 "JPEG", 1 "Bitmap"
    BulkPasteDelay, // milliseconds, 200 to 1000
    EdgeTop, // check boxes: 0 or 1
    EdgeBottom,
    EdgeLeft,
    EdgeRight,
    EdgeDelay, // list index 0 or 1
    HotKey, // list index into hotKeyItems()
    HotKeyModifier, // 0 "None", 1 "Ctrl", 2 "Alt", 3 "Ctrl + Alt"
    NoDeleteConfirm,
    CaptureSound,
    PicturePaste, // 0 to 4, shown as "1" to "5"
    ReduceWidth, // the text box; its value goes through typeReduceWidth
    ReduceUnits, // 0 "Ins.", 1 "Cms."
    GraphicFromFiles,
    AutoStrip,
    CleanUpOptions, // the button
};

// One entry of the hot key list.
struct HotKeyItem
{
    QString caption;
    int code = 0;
};

// What the general options dialog does, without its widgets: the value each control shows (a damaged
// record is shown repaired), each choice written into the options record and saved at once, and its effect
// on the running program. A choice the control does not offer writes nothing.
class GeneralOptionsModel
{
public:
    struct Hooks
    {
        std::function<void()> saveOptions;
        // The activation key changed: the key hook is removed and installed again.
        std::function<void()> reinstallHotKey;
        // The close button's behaviour changed.
        std::function<void()> closeButtonChanged;
        // The automatic strip-all flag: read, and set with AutoClean.dat written.
        std::function<bool()> autoStrip;
        std::function<void(bool)> setAutoStrip;
    };

    // Starting with the desktop session: only the hard-disk edition offers it.
    struct Autostart
    {
        ShellPort& shell;
        bool offered = false;
        QString name;
        QString executable;
    };

    static constexpr int BulkMinimum = 200;
    static constexpr int BulkMaximum = 1000;
    static constexpr int BulkSmallStep = 10;
    static constexpr int BulkLargeStep = 100;

    GeneralOptionsModel(OptionsRecord& options, Hooks hooks, Autostart autostart, UserMessages& messages);

    // "None", "/", "\", A to Z, F1 to F12 with their key codes.
    static const QList<HotKeyItem>& hotKeyItems();
    // The hot key list's entry for a stored code; 0 ("None") for a code the list does not hold.
    static int hotKeyIndex(int code);

    // The value the control shows now. Start with the session is read from the desktop every time.
    int shown(GeneralControl control) const;
    bool isEnabled(GeneralControl control) const;
    // Shown on the warning colour: an unusual setting.
    bool isWarning(GeneralControl control) const;
    // Applies a choice and saves it; false when the value is not one the control offers, or the autostart
    // entry could not be changed (a warning says so, and shown() tells the entry's real state).
    bool choose(GeneralControl control, int value);

    // The width text as the dialog opens.
    QString reduceText() const;
    // The width box changed: a width that keeps the minimum for its units is stored; one below it waits
    // for the close. Gives the text to show instead ("6.00") when the text cannot be read as a number.
    std::optional<QString> typeReduceWidth(const QString& text);
    // Closing: a width below the minimum is raised to it and saved, and the close is refused; gives the
    // corrected text then.
    std::optional<QString> correctOnClose();

    // The control a released key moves the focus to.
    static std::optional<GeneralControl> controlForKey(int qtKey);
    // The key of the help text a control shows.
    static QString helpKey(GeneralControl control);

private:
    static float minimumWidth(int units) { return units == 1 ? 2.0f : 1.0f; }
    void save();

    OptionsRecord& m_options;
    Hooks m_hooks;
    Autostart m_autostart;
    UserMessages& m_messages;
    // The width as last typed, also when it is below the minimum and so not stored yet.
    float m_typedWidth;
};

} // namespace corvane
