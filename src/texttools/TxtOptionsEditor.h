#pragma once

#include "foundation/TxtOptions.h"

#include <optional>

namespace corvane {

class TxtOptionsFiles;

// What the two clean-up dialogs do with a changed check box: the record changes and is saved at once.
class TxtOptionsEditor
{
public:
    enum class Target {
        AutoClean, // " Auto Cleaning Options": AutoClean.dat
        ViewTxt, // " Txt Button Options": the current view's record in Views2.dat
    };

    TxtOptionsEditor(Target target, TxtOptions& record, TxtOptionsFiles& files, int currentView);

    Target target() const { return m_target; }
    bool isOn(TxtOptions::Option option) const { return m_record.isOn(option); }

    // Sets one option and saves the record. In the Txt dialog, with Shift, Ctrl or Alt held, the option is
    // also written into the records of views 1 to 8.
    void setOption(TxtOptions::Option option, bool on, bool modifierHeld);

    // The check box a key of the dialogs moves to: Home or E the chevrons, End or P proper case, and the
    // letters A, B, D, H, L, R, S, U and W.
    static std::optional<TxtOptions::Option> optionForKey(int qtKey);

private:
    Target m_target;
    TxtOptions& m_record;
    TxtOptionsFiles& m_files;
    int m_currentView;
};

} // namespace corvane
