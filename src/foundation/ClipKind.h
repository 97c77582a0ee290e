#pragma once

#include "foundation/ClipMarkers.h"
#include "foundation/ClipPaths.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

class DataFiles;

// What a clip is, as the clip menu, the cell buttons, the preview and the search need to know it.
enum class ClipKind { Empty, Text, Picture, DateStamp, Encrypted, LogonSet };

// The kind a stored text gives a clip: by its marker, else Text.
ClipKind kindOfText(const QString& storedText);

// One clip's files, read as far as a question about the clip needs and each at most once.
class StoredClip
{
public:
    StoredClip(DataFiles& files, ClipFiles clip);

    const ClipFiles& files() const { return m_clip; }
    bool hasData() const;
    // The whole preview file; empty when there is none.
    const QByteArray& preview();
    // The preview holds a picture: the clip is a picture, whatever its data file says.
    bool isPicture();
    // The text of the data file (see readClipText); empty when there is none.
    const QString& text();
    // Empty without a data file, Picture when the preview holds one, else what the text makes it.
    ClipKind kind();

private:
    DataFiles& m_files;
    ClipFiles m_clip;
    std::optional<QByteArray> m_preview;
    std::optional<QString> m_text;
};

} // namespace corvane
