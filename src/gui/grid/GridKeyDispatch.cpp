/*
 * Turns key presses and releases on the grid into an ordered list of KeyIntent requests for the
 * window to carry out. Between keys it keeps the keyboard state: the pasting method, the marker
 * cell, the paste letters and their anchors, a typed cell number, and whether a menu just closed.
 * keyDown handles the navigation keys, H and the Shift toggle, and keyUp handles everything else.
 * The public letter helpers lay the letters out again after scrolls, resizes and view switches.
 * The cell map is only read, while the selection is changed directly when Shift is pressed.
 */
#include "gui/grid/GridKeyDispatch.h"

#include "foundation/ClipPaths.h"
#include "gui/grid/CellSelection.h"

#include <algorithm>

namespace corvane {

namespace {

// Maps the eight navigation keys to NavKey; any other key gives none, so callers fall through to
// their other cases.
std::optional<NavKey> navKeyOf(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        return NavKey::PageUp;
    case Qt::Key_PageDown:
        return NavKey::PageDown;
    case Qt::Key_End:
        return NavKey::End;
    case Qt::Key_Home:
        return NavKey::Home;
    case Qt::Key_Left:
        return NavKey::Left;
    case Qt::Key_Up:
        return NavKey::Up;
    case Qt::Key_Right:
        return NavKey::Right;
    case Qt::Key_Down:
        return NavKey::Down;
    default:
        return std::nullopt;
    }
}

bool isArrow(NavKey key)
{
    return key == NavKey::Left || key == NavKey::Right || key == NavKey::Up || key == NavKey::Down;
}

// Shift with a letter picks a sheet: A to T give sheets 0 to 19 (B gives 1), U the trash sheet and
// V the history sheet; any other key gives -1.
int sheetOfLetter(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_T) {
        return key - Qt::Key_A;
    }
    if (key == Qt::Key_U) {
        return ClipPlace::TrashSheet;
    }
    if (key == Qt::Key_V) {
        return ClipPlace::HistorySheet;
    }
    return -1;
}

// Ctrl+X, Ctrl+C and Ctrl+V belong to the Edit menu; they are not pastes of the letters X, C and V.
bool isEditShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    return modifiers == Qt::ControlModifier && (key == Qt::Key_X || key == Qt::Key_C || key == Qt::Key_V);
}

// Sets only the kind; every other field keeps its default from KeyIntent.
KeyIntent intent(KeyIntent::Kind kind)
{
    KeyIntent made;
    made.kind = kind;
    return made;
}

KeyIntent cellIntent(KeyIntent::Kind kind, CellRef cell, bool control = false)
{
    KeyIntent made = intent(kind);
    made.cell = cell;
    made.control = control;
    return made;
}

KeyIntent scrollIntent(int hScroll, int vScroll)
{
    KeyIntent made = intent(KeyIntent::Kind::Scroll);
    made.hScroll = hScroll;
    made.vScroll = vScroll;
    return made;
}

} // namespace

GridKeyDispatch::GridKeyDispatch(const CellMap& map, CellSelection& selection)
    : m_map(map)
    , m_selection(selection)
{ }

void GridKeyDispatch::setMethod(int method, bool cellNumbers)
{
    // Cell numbers exist only under the arrow-key method, whatever is asked. A method change also
    // drops any half-typed number.
    m_method = method;
    m_cellNumbers = cellNumbers && method == KeyboardMethod::ArrowKeys;
    m_jump.clear();
}

void GridKeyDispatch::setMarkerCell(int number)
{
    // Out-of-range numbers such as 0 or CellCount + 1 fall back to cell 1, so the marker always
    // holds a cell number in range.
    m_markerCell = (number >= 1 && number <= CellMap::CellCount) ? number : 1;
}

void GridKeyDispatch::noteMenuUsed()
{
    // Only the arrow-key method swallows the key that closed a menu; keyUp clears the flag on the
    // next release.
    if (m_method == KeyboardMethod::ArrowKeys) {
        m_menuJustUsed = true;
    }
}

bool GridKeyDispatch::placeLetters(const GridScroll& scroll)
{
    // Any placement settles a release-time relayout left pending by navigate.
    m_relayoutPending = false;
    return m_letters.place(m_method, m_anchors, scroll);
}

void GridKeyDispatch::clearLetters()
{
    m_letters.clear();
    m_relayoutPending = false;
}

bool GridKeyDispatch::relayoutLetters(const GridScroll& scroll)
{
    // When the letters cannot be placed from their anchor, the anchor is reset for the method and
    // placement is tried once more; the second result is returned as it stands.
    if (placeLetters(scroll)) {
        return true;
    }
    resetLetterAnchor(m_method, m_anchors, scroll);
    return placeLetters(scroll);
}

AidsInView GridKeyDispatch::keepAidsInView(const GridScroll& scroll)
{
    const AidsInView changed = keepKeyboardAidsInView(m_method, m_anchors, m_markerCell, scroll);
    // Letters that were moved back into view are laid out again at their new anchor, and the
    // result is passed on so that the caller can repaint.
    if (changed.lettersMoved) {
        placeLetters(scroll);
    }
    return changed;
}

bool GridKeyDispatch::fitLettersToWindow(const GridScroll& scroll)
{
    // Only a placed horizontal band is refitted, and only when it no longer suits the columns
    // shown; otherwise nothing changes and false is returned.
    if (m_method != KeyboardMethod::LettersHorizontal || !m_letters.isPlaced()
        || horizontalBandSuits(m_anchors, scroll)) {
        return false;
    }
    placeLetters(scroll);
    return true;
}

std::optional<CellRef> GridKeyDispatch::markerCellRef() const
{
    // Empty when the marker number has no cell in the map.
    return m_map.cellAt(m_markerCell);
}

std::vector<KeyIntent> GridKeyDispatch::navigate(NavKey key, GridScroll scroll)
{
    std::vector<KeyIntent> intents;
    switch (m_method) {
    case KeyboardMethod::ArrowKeys:
        // Under the arrow-key method, navigation moves the marker, not the view; ShowMarker then
        // brings its cell into view.
        m_markerCell = markerAfterKey(m_markerCell, key);
        intents.push_back(intent(KeyIntent::Kind::ShowMarker));
        return intents;
    case KeyboardMethod::LettersVertical: {
        const LetterChange change = moveVerticalLetters(key, m_anchors, scroll);
        // The Scroll intent carries the offsets of scroll as they stand after the move call, ahead
        // of any relayout repaint.
        intents.push_back(scrollIntent(scroll.hScroll, scroll.vScroll));
        // Vertical letters are laid out again at once for Replace. For ReplaceOnRelease they wait
        // for the arrow's release, which keyUp picks up from m_relayoutPending.
        if (change == LetterChange::Replace) {
            relayoutLetters(scroll);
            intents.push_back(intent(KeyIntent::Kind::Repaint));
        } else if (change == LetterChange::ReplaceOnRelease) {
            m_relayoutPending = true;
        }
        return intents;
    }
    case KeyboardMethod::LettersHorizontal: {
        const LetterChange change = moveHorizontalLetters(key, m_anchors, scroll);
        intents.push_back(scrollIntent(scroll.hScroll, scroll.vScroll));
        // Any change to the horizontal band lays it out again at once.
        if (change != LetterChange::None) {
            relayoutLetters(scroll);
            intents.push_back(intent(KeyIntent::Kind::Repaint));
        }
        return intents;
    }
    default:
        // With no pasting method, only the view scrolls.
        scrollWithArrow(key, scroll);
        intents.push_back(scrollIntent(scroll.hScroll, scroll.vScroll));
        return intents;
    }
}

std::vector<KeyIntent> GridKeyDispatch::keyDown(const KeyStroke& stroke, const KeyContext& context)
{
    const int key = stroke.key;
    // The keypad flag is dropped so keypad keys compare equal to the main keys; keypad Enter with
    // nothing else held counts as unmodified.
    const Qt::KeyboardModifiers modifiers = stroke.modifiers & ~Qt::KeypadModifier;
    // H hides the hover buttons on press; keyUp excludes H from the button keys so it does not act
    // twice.
    if (m_method == KeyboardMethod::ArrowKeys && modifiers == Qt::NoModifier && key == Qt::Key_H) {
        return {intent(KeyIntent::Kind::HideButtons)};
    }
    // Alt+Return and Alt+Enter ask for nothing here.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers.testFlag(Qt::AltModifier)) {
        return {};
    }
    const auto nav = navKeyOf(key);
    // Ctrl+Down is left for the release, where the arrow-key method opens the marker cell's menu.
    // With no method, only the four arrows act on press; Home, End and the page keys act on
    // release.
    if (nav && !(*nav == NavKey::Down && modifiers.testFlag(Qt::ControlModifier))) {
        if (m_method != KeyboardMethod::None || isArrow(*nav)) {
            return navigate(*nav, context.scroll);
        }
        return {};
    }
    // A fresh Shift press under the arrow-key method, when the selection accepts it for the marker
    // cell, toggles that cell, but only when the mouse also hovers it.
    if (key == Qt::Key_Shift && m_method == KeyboardMethod::ArrowKeys && !stroke.autoRepeat
        && m_selection.noteKeySelect(m_markerCell)) {
        const auto cell = markerCellRef();
        if (cell && context.hovered.isValid() && *cell == context.hovered) {
            m_selection.forgetLastToggled();
            m_selection.toggle(*cell);
            return {intent(KeyIntent::Kind::Repaint)};
        }
    }
    return {};
}

std::vector<KeyIntent> GridKeyDispatch::keyUp(const KeyStroke& stroke, const KeyContext& context)
{
    const int key = stroke.key;
    const Qt::KeyboardModifiers modifiers = stroke.modifiers & ~Qt::KeypadModifier;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    std::vector<KeyIntent> intents;
    // Auto-repeated releases and releases while minimized ask for nothing.
    if (stroke.autoRepeat || context.minimized) {
        return intents;
    }
    // The first release after a menu closed clears the flag. Only Escape is swallowed; any other
    // key goes on.
    if (m_menuJustUsed) {
        m_menuJustUsed = false;
        if (key == Qt::Key_Escape) {
            return intents;
        }
    }
    // F11 opens Find, and the other keys from F1 to F12 are ignored, so they never reach pasting.
    if (key == Qt::Key_F11) {
        intents.push_back(intent(KeyIntent::Kind::Find));
        return intents;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return intents;
    }
    const auto marker = markerCellRef();
    // Ctrl+Down under the arrow-key method shows the marker cell and opens its menu; with no
    // marker cell it asks for nothing.
    if (key == Qt::Key_Down && control && m_method == KeyboardMethod::ArrowKeys) {
        if (marker) {
            intents.push_back(intent(KeyIntent::Kind::ShowMarker));
            intents.push_back(cellIntent(KeyIntent::Kind::Menu, *marker));
        }
        return intents;
    }
    const auto nav = navKeyOf(key);
    // A vertical letter relayout deferred by navigate happens on the arrow's release.
    if (m_method == KeyboardMethod::LettersVertical && nav && isArrow(*nav) && m_relayoutPending) {
        relayoutLetters(context.scroll);
        intents.push_back(intent(KeyIntent::Kind::Repaint));
    }
    const GridScroll& scroll = context.scroll;
    // Home, End and the page keys scroll on release under every method. A page moves one row less
    // than is shown, so the edge row stays in view: with vScroll 10, 20 rows shown and vMaximum
    // 25, PageDown gives min(29, 25) = 25, and PageUp from 10 gives max(-9, 0) = 0.
    switch (key) {
    case Qt::Key_Home:
        intents.push_back(scrollIntent(0, 0));
        break;
    case Qt::Key_End:
        intents.push_back(scrollIntent(scroll.hMaximum, scroll.vMaximum));
        break;
    case Qt::Key_PageDown:
        intents.push_back(
            scrollIntent(scroll.hScroll, std::min(scroll.vScroll + scroll.visibleRows - 1, scroll.vMaximum)));
        break;
    case Qt::Key_PageUp:
        intents.push_back(scrollIntent(scroll.hScroll, std::max(scroll.vScroll - scroll.visibleRows + 1, 0)));
        break;
    default:
        break;
    }
    // Escape first cancels a cell number being typed; only when none is being typed does it
    // minimize.
    if (key == Qt::Key_Escape) {
        if (!m_jump.isEmpty()) {
            m_jump.clear();
            intents.push_back(intent(KeyIntent::Kind::Repaint));
        } else {
            intents.push_back(intent(KeyIntent::Kind::Minimize));
        }
        return intents;
    }
    // Outside the special views, Shift with A to V switches the sheet and ends handling, so the
    // letter is not also pasted. In those views the key goes on below.
    if (modifiers == Qt::ShiftModifier && key >= Qt::Key_A && key <= Qt::Key_V && !context.specialView) {
        const int sheet = sheetOfLetter(key);
        if (sheet >= 0) {
            // Under the arrow-key method, the next Escape release is then swallowed as it is after
            // a menu.
            if (m_method == KeyboardMethod::ArrowKeys) {
                m_menuJustUsed = true;
            }
            KeyIntent switchSheet = intent(KeyIntent::Kind::Sheet);
            switchSheet.sheet = sheet;
            intents.push_back(switchSheet);
        }
        return intents;
    }
    // Ctrl+N opens the cell number colour dialog only while cell numbers are shown.
    if (m_method == KeyboardMethod::ArrowKeys && m_cellNumbers && modifiers == Qt::ControlModifier
        && key == Qt::Key_N) {
        intents.push_back(intent(KeyIntent::Kind::CellNumberColours));
        return intents;
    }
    // Unmodified keys under the arrow-key method may click a hover button or act on the marker. H
    // was already handled on press.
    if (m_method == KeyboardMethod::ArrowKeys && modifiers == Qt::NoModifier && key != Qt::Key_H) {
        keyButtons(key, context, intents);
    }
    // Return or Enter pastes the marker cell under the arrow-key method, with Ctrl inverting the
    // paste mode. Handling ends here even when there is no marker cell.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_method == KeyboardMethod::ArrowKeys) {
        if (marker) {
            intents.push_back(cellIntent(KeyIntent::Kind::Paste, *marker, control));
        }
        return intents;
    }
    // While cell numbers are shown, every key goes to the jump entry. A completed number moves the
    // marker there, and the repaint is always added so the entry box is redrawn.
    if (m_cellNumbers) {
        if (const auto number = m_jump.press(key)) {
            m_markerCell = *number;
            intents.push_back(intent(KeyIntent::Kind::ShowMarker));
        }
        intents.push_back(intent(KeyIntent::Kind::Repaint));
    }
    // Only the two letter methods paste by letter.
    if (m_method == KeyboardMethod::LettersVertical || m_method == KeyboardMethod::LettersHorizontal) {
        pasteLetter(key, modifiers, intents);
    }
    return intents;
}

void GridKeyDispatch::keyButtons(int key, const KeyContext& context, std::vector<KeyIntent>& intents) const
{
    struct Binding
    {
        int key;
        CellButton button;
    };
    // The first binding whose button is shown wins: D reaches the picture buttons only without Dos.
    static constexpr Binding bindings[] = {
        {Qt::Key_N, CellButton::Net},
        {Qt::Key_T, CellButton::Txt},
        {Qt::Key_E, CellButton::Eml},
        {Qt::Key_I, CellButton::Dial},
        {Qt::Key_D, CellButton::Dos},
        {Qt::Key_F, CellButton::FF},
        {Qt::Key_O, CellButton::Open},
        {Qt::Key_R, CellButton::Run},
        {Qt::Key_U, CellButton::Uc},
        {Qt::Key_L, CellButton::Lc},
        {Qt::Key_A, CellButton::Pic1},
        {Qt::Key_B, CellButton::Pic2},
        {Qt::Key_C, CellButton::Pic3},
        {Qt::Key_D, CellButton::Pic4},
    };
    // A click needs a buttonShown callback that reports the button as shown; without the callback
    // no binding matches and the key falls through to S, P and M.
    for (const Binding& binding : bindings) {
        if (binding.key == key && context.buttonShown && context.buttonShown(binding.button)) {
            KeyIntent click = intent(KeyIntent::Kind::ClickButton);
            click.button = binding.button;
            intents.push_back(click);
            return;
        }
    }
    const auto marker = markerCellRef();
    // For keys with no shown button: S sizes the buttons, P shows and pastes the marker cell, and
    // M does the same and then opens its menu. Other keys do nothing.
    switch (key) {
    case Qt::Key_S:
        intents.push_back(intent(KeyIntent::Kind::SizeButtons));
        return;
    case Qt::Key_P:
    case Qt::Key_M:
        if (marker) {
            intents.push_back(intent(KeyIntent::Kind::ShowMarker));
            intents.push_back(cellIntent(KeyIntent::Kind::Paste, *marker));
            if (key == Qt::Key_M) {
                intents.push_back(cellIntent(KeyIntent::Kind::Menu, *marker));
            }
        }
        return;
    default:
        return;
    }
}

void GridKeyDispatch::pasteLetter(int key, Qt::KeyboardModifiers modifiers, std::vector<KeyIntent>& intents) const
{
    // The key's letter gives a placed cell number and that number gives a cell; a key with no
    // placed letter or no cell asks for nothing.
    const auto cell = m_map.cellAt(m_letters.numberOf(letterOfKey(key)));
    // Ctrl+X, Ctrl+C and Ctrl+V are left to the Edit menu even when their letter is placed.
    if (!cell || isEditShortcut(key, modifiers)) {
        return;
    }
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    // Ctrl+Alt pastes as text and Ctrl alone inverts the paste mode; Shift or no modifier pastes
    // normally.
    if (control && modifiers.testFlag(Qt::AltModifier)) {
        intents.push_back(cellIntent(KeyIntent::Kind::PasteAsText, *cell));
        return;
    }
    intents.push_back(cellIntent(KeyIntent::Kind::Paste, *cell, control));
}

} // namespace corvane
