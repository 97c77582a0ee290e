#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace corvane {

struct SpecialButtonChoice;
struct ViewRecord;

// The buttons laid over the hovered cell.
enum class CellButton { Txt, Net, Eml, Dial, FF, Open, Run, Uc, Lc, Dos, Pic1, Pic2, Pic3, Pic4 };

// Button sizes in pixels, from their design sizes in twips.
struct ButtonSizes
{
    int standard = 26; // "Net" and most others; one-letter captions use the narrow width for all
    int open = 34;
    int run = 30;
    int narrow = 16;
    int height = 20;
    int pictureFrame = 80;
    bool oneLetter = false;

    int widthOf(CellButton button) const;
};

struct PlacedButton
{
    CellButton button = CellButton::Txt;
    QRect rect;
};

// What the hovered clip offers.
struct HoveredClip
{
    bool picture = false;
    QString text;
};

// The caption a button shows, full or one-letter; Dial shows its access key under the arrow-key method.
QString buttonCaption(CellButton button, bool oneLetter, bool arrowKeys);

// Lays the buttons over cell (viewport coordinates): the picture paste buttons on a picture, else the
// buttons the view enables and the clip's text calls for, from the cell's right edge leftwards. A button
// that would pass bottomLimit goes to the cell's bottom instead; a row wider than the cell at the window's
// left edge is moved right so that none is cut off.
std::vector<PlacedButton> layOutCellButtons(const QRect& cell,
                                            const HoveredClip& clip,
                                            const SpecialButtonChoice& choice,
                                            const ViewRecord& view,
                                            const ButtonSizes& sizes,
                                            int bottomLimit,
                                            int windowLeft);

} // namespace corvane
