#pragma once

#include "foundation/ClipPaths.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::test {

// A clip's data file and preview at its place and number, with the place's folder; a null data leaves the
// data file out.
void writeClipFiles(const ClipPaths& paths, int place, int number, const QByteArray& data, const QByteArray& preview);
// The same in a data folder's clipboard area or one of its sheets.
void writeClipFiles(const QString& dataFolder,
                    int place,
                    int number,
                    const QByteArray& data,
                    const QByteArray& preview);

// A text clip as the program stores it: the plain-text data file and a preview of the text. Without a
// trailer the preview ends as a new copy's does, the caption the text gives filling the colour field too.
void writeClip(const ClipPaths& paths,
               int place,
               int number,
               const QString& text,
               const std::optional<PreviewTrailer>& trailer = {});
// The same in a data folder's clipboard area or one of its sheets.
void writeClip(const QString& dataFolder,
               int place,
               int number,
               const QString& text,
               const std::optional<PreviewTrailer>& trailer = {});

// The data folder's options file as it is on disk, without the load rules.
OptionsRecord readOptions(const QString& dataFolder);
// Changes the data folder's options (a new folder's defaults when it has none) and writes them with the
// program's settings writer.
void writeOptions(const QString& dataFolder, const std::function<void(OptionsRecord&)>& change);
// Options whose first start is done, so that no welcome form opens.
void skipWelcome(const QString& dataFolder);

} // namespace corvane::test
