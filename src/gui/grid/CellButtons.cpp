/*
 * Works out which buttons go over the hovered cell, how wide each is, what caption it shows and
 * where it sits. Captions come from one table keyed by button, and widths from ButtonSizes, where
 * the four picture buttons share the picture frame and the others take a narrow, open, run or
 * standard width. layOutCellButtons takes a row of picture buttons for a picture clip and
 * otherwise builds a right-to-left row from the view's flags and the special-button choice. It can
 * then move that row down for the bottom limit or right for the window's left edge.
 */
#include "gui/grid/CellButtons.h"

#include "capture/SpecialButtons.h"
#include "foundation/PreviewFile.h"
#include "foundation/ViewRecord.h"

namespace corvane {

namespace {

constexpr int LeftEdgeTolerance = 2; // pixels; about 30 twips

// One row of the caption table: the full caption and the one-letter caption for a button.
struct Caption
{
    CellButton button;
    const char* full;
    const char* letter;
};

constexpr Caption captions[] = {
    {CellButton::Txt, "Txt", "T"},
    {CellButton::Net, "Net", "N"},
    {CellButton::Eml, "Eml", "E"},
    {CellButton::Dial, "Dial", "D"},
    {CellButton::FF, "FF", "F"},
    {CellButton::Open, "Open", "O"},
    {CellButton::Run, "Run", "R"},
    {CellButton::Uc, "Uc.", "U"},
    {CellButton::Lc, "Lc.", "L"},
    {CellButton::Dos, "Dos", "D"},
    {CellButton::Pic1, "1", "1"},
    {CellButton::Pic2, "2", "2"},
    {CellButton::Pic3, "3", "3"},
    {CellButton::Pic4, "4", "4"},
};

} // namespace

int ButtonSizes::widthOf(CellButton button) const
{
    // Relies on Pic1 to Pic4 being the last enumerators, so this one test catches all four; they
    // ignore oneLetter. With the default frame of 80 each is 20 wide.
    if (button >= CellButton::Pic1) {
        return pictureFrame / 4;
    }
    if (oneLetter) {
        return narrow;
    }
    switch (button) {
    case CellButton::Open:
        return open;
    case CellButton::Run:
        return run;
    default:
        return standard;
    }
}

QString buttonCaption(CellButton button, bool oneLetter, bool arrowKeys)
{
    // In Qt a '&' marks the following letter as the button's access key, so under the arrow-key
    // method Dial's key is 'i'.
    if (button == CellButton::Dial && arrowKeys) {
        return oneLetter ? QStringLiteral("&i") : QStringLiteral("D&ial");
    }
    for (const Caption& caption : captions) {
        if (caption.button == button) {
            return QString::fromLatin1(oneLetter ? caption.letter : caption.full);
        }
    }
    // A button missing from the table gets an empty caption.
    return {};
}

std::vector<PlacedButton> layOutCellButtons(const QRect& cell,
                                            const HoveredClip& clip,
                                            const SpecialButtonChoice& choice,
                                            const ViewRecord& view,
                                            const ButtonSizes& sizes,
                                            int bottomLimit,
                                            int windowLeft)
{
    std::vector<PlacedButton> placed;
    // Moves a row that would pass bottomLimit up so its bottom meets the cell's bottom: top 500,
    // height 16, buttons 20, limit 510 gives 520 > 510, so top = 500 + 16 - 20 = 496.
    const auto topFor = [&](int height) {
        return cell.top() + height > bottomLimit ? cell.top() + cell.height() - height : cell.top();
    };
    if (clip.picture) {
        const int top = topFor(sizes.height);
        const int step = sizes.pictureFrame / 4;
        // The four quarter-width buttons end at the cell's right edge.
        const int left = cell.left() + cell.width() - sizes.pictureFrame;
        const CellButton pictures[] = {CellButton::Pic1, CellButton::Pic2, CellButton::Pic3, CellButton::Pic4};
        for (int i = 0; i < 4; ++i) {
            placed.push_back({pictures[i], QRect(left + i * step, top, step, sizes.height)});
        }
        // A picture clip gets only the paste buttons, whatever the view enables.
        return placed;
    }
    if (clip.text.isEmpty() || clip.text == PreviewFile::NoDisplay || clip.text == PreviewFile::NoClip) {
        return placed;
    }
    // Buttons pushed first sit rightmost, so FF is at the right edge and Uc ends up left of Lc.
    std::vector<CellButton> order;
    if (view.bff != 0) {
        order.push_back(CellButton::FF);
    }
    if (view.bDos != 0) {
        order.push_back(CellButton::Dos);
    }
    if (view.bUcLc != 0) {
        order.push_back(CellButton::Lc);
        order.push_back(CellButton::Uc);
    }
    if (view.bTxt != 0) {
        order.push_back(CellButton::Txt);
    }
    // Run wins over Open, and either one leaves out Dial, Net and Eml.
    if (choice.run) {
        order.push_back(CellButton::Run);
    } else if (choice.open) {
        order.push_back(CellButton::Open);
    } else {
        if (choice.dial) {
            order.push_back(CellButton::Dial);
        }
        if (choice.net) {
            order.push_back(CellButton::Net);
        }
        if (choice.email) {
            order.push_back(CellButton::Eml);
        }
    }
    const int top = topFor(sizes.height);
    int right = cell.left() + cell.width();
    int total = 0;
    for (const CellButton button : order) {
        const int width = sizes.widthOf(button);
        placed.push_back({button, QRect(right - width, top, width, sizes.height)});
        right -= width;
        total += width;
    }
    // Cell width 60 and buttons 78 wide start 18 pixels left of the cell; a cell at the window's
    // left edge shifts them right by 18, so the leftmost starts at the cell's left and the row
    // ends 18 past its right.
    if (total > cell.width() && cell.left() - windowLeft <= LeftEdgeTolerance) {
        const int shift = total - cell.width();
        for (PlacedButton& button : placed) {
            button.rect.translate(shift, 0);
        }
    }
    return placed;
}

} // namespace corvane
