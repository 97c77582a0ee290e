#pragma once

#include "gui/grid/CellButtons.h"
#include "gui/grid/CellMap.h"
#include "gui/grid/KeyboardMethods.h"
#include "gui/grid/PasteLetters.h"

#include <Qt>

#include <functional>
#include <optional>
#include <vector>

namespace corvane {

class CellSelection;

struct KeyStroke
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;
};

// What the grid is showing when a key arrives.
struct KeyContext
{
    GridScroll scroll;
    // The hovered cell when it shows a clip, else none.
    CellRef hovered;
    bool minimized = false;
    // Views 9 and 10 keep their sheet.
    bool specialView = false;
    std::function<bool(CellButton)> buttonShown;
};

// One thing a key asks the grid to do; a key may ask for several, in order.
struct KeyIntent
{
    enum class Kind {
        Repaint,
        Scroll, // to hScroll, vScroll
        ShowMarker, // scroll the marker's cell into view and put the mouse on it
        HideButtons,
        SizeButtons,
        ClickButton,
        Paste, // the cell, control inverting the paste mode
        Menu,
        PasteAsText, // hover the cell and press its Txt button
        Sheet,
        Minimize,
        Find, // F11: the Find dialog
        CellNumberColours, // the cell number colour dialog
    };

    Kind kind = Kind::Repaint;
    CellRef cell;
    bool control = false;
    CellButton button = CellButton::Txt;
    int sheet = -1;
    int hScroll = 0;
    int vScroll = 0;

    bool operator==(const KeyIntent&) const = default;
};

// The keyboard of the grid: the view's pasting method with its marker, cell numbers and paste letters, and
// what each key pressed or released asks for.
class GridKeyDispatch
{
public:
    GridKeyDispatch(const CellMap& map, CellSelection& selection);

    void setMethod(int method, bool cellNumbers);
    int method() const { return m_method; }
    bool cellNumbers() const { return m_cellNumbers; }
    void setMarkerCell(int number);
    int markerCell() const { return m_markerCell; }
    LetterAnchors& anchors() { return m_anchors; }
    const PasteLetters& letters() const { return m_letters; }
    const JumpEntry& jump() const { return m_jump; }
    void clearJump() { m_jump.clear(); }
    // A menu or dialog closed: under the arrow-key method the key that closed it must not act on the grid.
    void noteMenuUsed();

    // Places the paste letters of the method anew; false when their anchor lies outside the grid.
    bool placeLetters(const GridScroll& scroll);
    void clearLetters();
    // After a scroll, a resize or a view switch: brings the letters or the marker back into the window.
    AidsInView keepAidsInView(const GridScroll& scroll);
    // After a resize: the band of method 3 is laid again when it no longer suits the columns shown (three
    // rows from six columns on, five below). True when the letters moved.
    bool fitLettersToWindow(const GridScroll& scroll);

    std::vector<KeyIntent> keyDown(const KeyStroke& stroke, const KeyContext& context);
    std::vector<KeyIntent> keyUp(const KeyStroke& stroke, const KeyContext& context);

private:
    std::vector<KeyIntent> navigate(NavKey key, GridScroll scroll);
    void keyButtons(int key, const KeyContext& context, std::vector<KeyIntent>& intents) const;
    void pasteLetter(int key, Qt::KeyboardModifiers modifiers, std::vector<KeyIntent>& intents) const;
    bool relayoutLetters(const GridScroll& scroll);
    std::optional<CellRef> markerCellRef() const;

    const CellMap& m_map;
    CellSelection& m_selection;
    int m_method = KeyboardMethod::None;
    bool m_cellNumbers = false;
    int m_markerCell = 1;
    LetterAnchors m_anchors;
    PasteLetters m_letters;
    bool m_relayoutPending = false;
    JumpEntry m_jump;
    bool m_menuJustUsed = false;
};

} // namespace corvane
