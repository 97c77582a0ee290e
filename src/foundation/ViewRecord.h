#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <cstdint>

namespace corvane {

// The layout of one of the ten views, 67 bytes; Views.dat holds ten of them. Geometry is in twips.
struct ViewRecord
{
    static constexpr int Size = 67;
    static constexpr int Count = 10;
    static constexpr int FileSize = Size * Count;
    static constexpr int DefaultHeight = 9210;
    static constexpr int DefaultWidth = 11760;
    static constexpr int HotKeyView = 8; // view 9
    static constexpr int MacroView = 9; // view 10

    std::int32_t winTop = 0;
    std::int32_t winLeft = 0;
    std::int32_t winHeight = DefaultHeight;
    std::int32_t winWidth = DefaultWidth;
    std::int16_t onTop = 0;
    std::int16_t hScrollPos = 0;
    std::int16_t vScrollPos = 0;
    std::uint8_t sheet = 0;
    std::int16_t autoMinimize = 0;
    std::int16_t clipsVertical = -1;
    std::int16_t latestFirst = -1;
    std::int16_t viewerOption = 2;
    std::int32_t viewerTop = 60;
    std::int32_t viewerLeft = 60;
    std::int16_t keyboardMethod = 0;
    std::int16_t bff = 0;
    std::int16_t bNet = -1;
    std::int16_t bEmail = -1;
    std::int16_t bDial = 0;
    std::int16_t bRunOpen = -1;
    std::int16_t bTxt = 0;
    std::int16_t bUcLc = 0;
    std::int16_t bDos = 0;
    std::int16_t vLetterRow = 0;
    std::int16_t vLetterColumn = 0;
    std::int16_t markerCell = 1;
    std::int16_t hLetterRow = 0;
    std::int16_t hLetterColumn = 0;

    static bool isSpecialView(int viewIndex) { return viewIndex == HotKeyView || viewIndex == MacroView; }

    // The defaults of view viewIndex (0..9); ordinary views are centred at the given rectangle's origin.
    static ViewRecord defaults(int viewIndex, QPoint centredTopLeft);

    static ViewRecord decode(const QByteArray& bytes);
    QByteArray encode() const;

    // Resets the layout fields of a special view to its defaults; only geometry and HScrollPos persist.
    void resetSpecialLayout(int viewIndex);

    QRect windowRect() const { return QRect(winLeft, winTop, winWidth, winHeight); }
};

// The one-field keys that a setting chosen with Ctrl held writes into views 1..8.
enum class ViewField {
    BDos,
    BUcLc,
    BTxt,
    BRunOpen,
    BDial,
    BEmail,
    BNet,
    Bff,
    AutoMinimize,
    OnTop,
    Keyboard,
    Viewer,
    LatestFirst,
    ClipsVertical,
};

// Parses the dialog key ("bdos", "buclc", "btxt", "brunopen", "bdial", "bemail", "bnet", "Bff", "automin",
// "ontop", "keyboard", "viewer", "latestfirst", "clipsvertical"); false when unknown.
bool viewFieldFromKey(const QString& key, ViewField& field);

// Copies one field from source into target.
void copyViewField(ViewField field, const ViewRecord& source, ViewRecord& target);

} // namespace corvane
