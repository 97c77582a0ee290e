/*
 * Checks how a clip's kind (empty, text, picture, date stamp, encrypted or logon set) is told from
 * its data and preview files on disk. Each case is written into its own cell of one sheet and
 * asked of both ClipStore::kindOf and StoredClip, which must agree. A final test checks that
 * StoredClip keeps what it first read even after the files change beneath it.
 */
#include "foundation/ClipKind.h"

#include "ClipStoreFixture.h"

namespace corvane::test {
namespace {

// Kinds are compared as names, so a failing case prints a readable kind. The "?" covers values
// outside the enum.
const char* kindName(ClipKind kind)
{
    switch (kind) {
    case ClipKind::Empty:
        return "Empty";
    case ClipKind::Text:
        return "Text";
    case ClipKind::Picture:
        return "Picture";
    case ClipKind::DateStamp:
        return "DateStamp";
    case ClipKind::Encrypted:
        return "Encrypted";
    case ClipKind::LogonSet:
        return "LogonSet";
    }
    return "?";
}

// The first bytes of a JPEG file, which is what a picture clip's preview body is.
const QByteArray JpegBody = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, 'j');

class ClipKindTest : public ClipStoreFixture
{
protected:
    static constexpr int Sheet = 2;

    // Only the files that are given get written, so nullopt leaves that file absent in a fresh
    // cell.
    void writeFiles(int cell, std::optional<QByteArray> data, std::optional<QByteArray> preview)
    {
        const ClipFiles clip = paths.files(Sheet, cell);
        QDir().mkpath(QFileInfo(clip.data).path());
        if (data) {
            writeFile(clip.data, *data);
        }
        if (preview) {
            writeFile(clip.preview, *preview);
        }
    }
};

TEST_F(ClipKindTest, EachKindIsToldFromTheClipsFilesOnDisk)
{
    const auto text = [](const QString& stored) { return ClipDataFile::encodePlainText(stored); };
    const auto previewOf = [](const QByteArray& body) { return PreviewFile::encode(body, QStringLiteral("cap"), 0); };
    const QByteArray textPreview = previewOf("words");
    struct Case
    {
        const char* name;
        std::optional<QByteArray> data;
        std::optional<QByteArray> preview;
        ClipKind kind;
    };
    // Without a data file a clip is Empty, whatever its preview holds. A preview that starts like
    // a JPEG makes a Picture, whatever the data holds. Markers count only at the very start of the
    // text, the encrypted one only with its leading blank, and a format-list clip's narrow text is
    // checked the same way as plain text.
    const Case cases[] = {
        {"no files at all", std::nullopt, std::nullopt, ClipKind::Empty},
        {"a preview without its data file", std::nullopt, textPreview, ClipKind::Empty},
        {"a picture preview without its data file", std::nullopt, previewOf(JpegBody), ClipKind::Empty},
        {"plain text", text(QStringLiteral("hello")), textPreview, ClipKind::Text},
        {"a text clip without a preview", text(QStringLiteral("hello")), std::nullopt, ClipKind::Text},
        {"a picture preview over any data", text(QStringLiteral("hello")), previewOf(JpegBody), ClipKind::Picture},
        {"a bitmap clip with a picture preview", JpegBody, previewOf(JpegBody), ClipKind::Picture},
        {"the encrypted marker", text(QStringLiteral(" $$Encrypted$$ CV1:abc")), textPreview, ClipKind::Encrypted},
        {"the date stamp marker", text(QStringLiteral("$$DateStampClip$$[D1]")), textPreview, ClipKind::DateStamp},
        {"the logon set marker",
         text(QStringLiteral("-Begin Logon Clip-\r\nURL=https://example.org")),
         textPreview,
         ClipKind::LogonSet},
        {"a marker later in the text", text(QStringLiteral("see $$DateStampClip$$")), textPreview, ClipKind::Text},
        {"a marker without its leading blank", text(QStringLiteral("$$Encrypted$$ x")), textPreview, ClipKind::Text},
        {"a format-list clip's text",
         ClipDataFile::encodeFormatList({{{ClipFormatId::Text, {}}, QByteArray("$$DateStampClip$$[M1]\0", 22)}}),
         textPreview,
         ClipKind::DateStamp},
    };
    // Each case gets the next cell, so files from earlier cases can't change its result.
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFiles(cell, c.data, c.preview);
        EXPECT_STREQ(kindName(store.kindOf(Sheet, cell)), kindName(c.kind));
        EXPECT_STREQ(kindName(StoredClip(files, paths.files(Sheet, cell)).kind()), kindName(c.kind));
        ++cell;
    }
}

TEST_F(ClipKindTest, AStoredClipReadsWhatItIsAskedOnlyOnce)
{
    // The first reading sees plain text with a text preview.
    writeFiles(0, ClipDataFile::encodePlainText(QStringLiteral("first")), PreviewFile::encode("first", "cap", 0));
    StoredClip clip(files, paths.files(Sheet, 0));
    EXPECT_EQ(clip.text(), QStringLiteral("first"));
    EXPECT_FALSE(clip.isPicture());
    // Files written over afterwards do not change what this reading saw.
    writeFiles(0, ClipDataFile::encodePlainText(QStringLiteral("second")), PreviewFile::encode(JpegBody, "cap", 0));
    // The same object still answers from what it read first: text, not a picture, and the kind
    // Text.
    EXPECT_EQ(clip.text(), QStringLiteral("first"));
    EXPECT_FALSE(clip.isPicture());
    EXPECT_EQ(clip.kind(), ClipKind::Text);
    // A new StoredClip reads the files again and sees the JPEG preview.
    EXPECT_EQ(StoredClip(files, paths.files(Sheet, 0)).kind(), ClipKind::Picture);
}

} // namespace
} // namespace corvane::test
