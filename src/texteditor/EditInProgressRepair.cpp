/*
 * Walks every clipboard-area cell and gives each one still captioned with the in-progress marker
 * the caption that a save would give it, keeping its stored colour.
 */
#include "texteditor/EditInProgressRepair.h"

#include "foundation/ClipDataFile.h"
#include "foundation/ClipKind.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/PreviewFile.h"
#include "texteditor/ClipEditSession.h"

namespace corvane {

void repairEditInProgressCaptions(ClipStore& store, DataFiles& files)
{
    for (int number = 0; number < SheetModel::ClipboardCells; ++number) {
        const ClipFiles clip = store.paths().files(ClipPlace::ClipboardArea, number);
        const auto trailer = PreviewFile::readTrailer(files.readTail(clip.preview, PreviewFile::TrailerSize));
        if (!trailer || trailer->caption != ClipEditSession::EditInProgressCaption) {
            continue;
        }
        const QString text = readClipText(files.read(clip.data));
        // Passing Untitled as the box text makes storedCaption fall back to the text itself: its
        // first line for plain text, and Untitled for an encrypted or blank text.
        const bool encrypted = kindOfText(text) == ClipKind::Encrypted;
        store.setCaption(ClipPlace::ClipboardArea,
                         number,
                         ClipEditSession::storedCaption(FixedCaption::Untitled, text, encrypted),
                         trailer->colour);
    }
}

} // namespace corvane
