#pragma once

#include "foundation/ClipCaption.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace corvane {

class ClipStore;

// What the " Rename Clip" dialog shows when it opens on a clip's preview.
struct ClipRenameStart
{
    QString caption;
    // The colour button chosen; the first when the stored colour is no palette colour, none when the preview
    // has no trailer.
    std::optional<int> colourButton;
};

// What the " Highlight Clip" dialog returns for several clips: either part may be empty.
struct RecolorChoice
{
    std::optional<int> colourButton;
    QString nameRoot;
};

// Renaming and recolouring clips through their preview trailers. A preview too short to hold a trailer is
// given one after a body of its own, never a trailer written into its bytes.
class ClipRename
{
public:
    static constexpr int CaptionLength = 46;
    static constexpr int NameRootLength = 25;

    explicit ClipRename(ClipStore& store);

    static ClipRenameStart start(const QByteArray& preview);
    // The caption a typed name stores: blanks trimmed, "Untitled Clip" when nothing is left, cut to 46.
    static QString storedCaption(const QString& typed);
    // The caption of the n-th (from 1) of several clips renamed with a root: "Holiday 003".
    static QString numberedCaption(const QString& root, int n);

    // Writes the caption and colour of one clip; place is ClipPlace::ClipboardArea or the sheet shown.
    void rename(int place, int cell, const QString& typed, std::optional<int> colourButton);
    // Applies a recolour choice to the library cells of the sheet shown, in index order. A clip keeps its name
    // without a root and the colour it shows without a colour.
    void recolor(QList<int> cells, const RecolorChoice& choice);

private:
    ClipStore& m_store;
};

} // namespace corvane
