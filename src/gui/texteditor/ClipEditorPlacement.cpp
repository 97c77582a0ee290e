/*
 * Converts the twip place kept in the options record into a pixel rectangle for opening the clip
 * editor, writes the place back as the window changes, and places the Find and Replace forms
 * against the editor's frame. Every conversion goes through the held Twips.
 */
#include "gui/texteditor/ClipEditorPlacement.h"

#include "foundation/OptionsRecord.h"

#include <algorithm>

namespace corvane {

ClipEditorPlacement::Opening ClipEditorPlacement::opening(const OptionsRecord& options,
                                                          const QList<QRect>& screens,
                                                          std::optional<QRect> workArea) const
{
    // The standard size is used both for a maximized opening and for the fallback.
    const QSize standard = m_twips.toPixels(QSize(DefaultWidthTwips, DefaultHeightTwips));
    Opening place;
    // Only the top-left corner of a maximized window is kept, so it opens at that corner with the
    // standard size.
    place.maximized = options.editorWindowState == MaximizedState;
    place.rect = place.maximized
        ? QRect(QPoint(m_twips.toPixelsX(options.editorMaxLeft), m_twips.toPixelsY(options.editorMaxTop)), standard)
        : m_twips.toPixels(QRect(options.editorLeft, options.editorTop, options.editorWidth, options.editorHeight));
    // A positive normal width and height count as saved even when the window is maximized.
    // resetPosition zeroes them to force the fallback.
    const bool saved = options.editorWidth > 0 && options.editorHeight > 0;
    const QPoint centre = place.rect.center();
    // Only the centre is tested, so a window that is partly off every screen still opens where it
    // was.
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [centre](const QRect& screen) {
        return screen.contains(centre);
    });
    if (saved && onScreen) {
        return place;
    }
    // Without a work area, the fallback stays at the origin.
    Opening centred {QRect(QPoint(), standard), false};
    if (workArea) {
        centred.rect.moveCenter(workArea->center());
    }
    return centred;
}

bool ClipEditorPlacement::store(OptionsRecord& options, const QRect& window, State state) const
{
    bool changed = false;
    // Writes only differing values, so changed is true only when at least one field really
    // changed.
    const auto keep = [&changed](auto& field, auto value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    // A minimized state matches neither branch, so nothing is written and the result is false.
    if (state == State::Maximized) {
        keep(options.editorWindowState, static_cast<std::int16_t>(MaximizedState));
        keep(options.editorMaxTop, m_twips.fromPixelsY(window.y()));
        keep(options.editorMaxLeft, m_twips.fromPixelsX(window.x()));
    } else if (state == State::Normal) {
        // A normal window keeps the maximized corner stored earlier.
        keep(options.editorWindowState, static_cast<std::int16_t>(0));
        keep(options.editorTop, m_twips.fromPixelsY(window.y()));
        keep(options.editorLeft, m_twips.fromPixelsX(window.x()));
        keep(options.editorWidth, m_twips.fromPixelsX(window.width()));
        keep(options.editorHeight, m_twips.fromPixelsY(window.height()));
    }
    return changed;
}

QPoint ClipEditorPlacement::formPlace(const QRect& editorFrame, const QSize& form) const
{
    // For example, with a frame right edge of 900, an inset of 4 pixels and a form 300 wide, x is
    // 596.
    return {editorFrame.right() - m_twips.toPixelsX(FormInsetTwips) - form.width(),
            editorFrame.top() + m_twips.toPixelsY(FormDropTwips)};
}

} // namespace corvane
