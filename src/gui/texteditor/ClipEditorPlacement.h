#pragma once

#include "foundation/Twips.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace corvane {

struct OptionsRecord;

// Where the clip editor opens, what of its place goes back into the options record, and where its Find and
// Replace forms open. The record keeps twips; the window is placed in pixels.
class ClipEditorPlacement
{
public:
    static constexpr int DefaultWidthTwips = 11280;
    static constexpr int DefaultHeightTwips = 7410;
    static constexpr int MaximizedState = 2;
    // The Find and Replace forms open this far inside the editor's right edge and below its top.
    static constexpr int FormInsetTwips = 60;
    static constexpr int FormDropTwips = 180;

    struct Opening
    {
        QRect rect;
        bool maximized = false;

        bool operator==(const Opening&) const = default;
    };

    enum class State { Normal, Maximized, Minimized };

    explicit ClipEditorPlacement(const Twips& twips)
        : m_twips(twips)
    { }

    // The stored place; when none is stored or its centre lies on none of the screens, the standard size
    // centred in the work area of the main window's screen (at the origin when there is none), not maximized.
    Opening opening(const OptionsRecord& options, const QList<QRect>& screens, std::optional<QRect> workArea) const;
    // Keeps the window's place (frame position, client size) in the record; a minimized window keeps the last.
    // True when a field changed.
    bool store(OptionsRecord& options, const QRect& window, State state) const;
    // The top-left corner of a Find or Replace form of this size beside the editor's frame.
    QPoint formPlace(const QRect& editorFrame, const QSize& form) const;

private:
    Twips m_twips;
};

} // namespace corvane
