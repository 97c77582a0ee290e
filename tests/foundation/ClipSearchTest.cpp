#include "foundation/ClipSearch.h"

#include "ClipStoreFixture.h"

using namespace corvane;
using corvane::test::ClipStoreFixture;
using corvane::test::writeFile;

namespace {

class ClipSearchTest : public ClipStoreFixture
{
protected:
    ClipSearchTest()
    {
        writeClip(0, 1, QStringLiteral("nothing here"));
        writeClip(5, 7, QStringLiteral("a caption line\r\nthe Needle is in the text"));
        writeClip(20, 1, QStringLiteral("needle on the hot-key sheet"));
        writeClip(98, 2, QStringLiteral("NEEDLE in the caption"));
        // A picture clip whose data happens to hold the word: pictures have no text.
        writeClip(0, 3, QStringLiteral("needle"));
        writeFile(paths.files(0, 3).preview, QByteArray("\xFF\xD8\xFF\xE0jpeg") + QByteArray(50, ' '));
    }

    QList<ClipSearchHit> all(ClipSearch& search)
    {
        QList<ClipSearchHit> hits;
        while (const auto hit = search.next()) {
            hits.append(*hit);
        }
        return hits;
    }
};

} // namespace

TEST_F(ClipSearchTest, FindsCaptionsAndTextsOnSearchableSheetsOneAtATime)
{
    ClipSearch search(files, paths, QStringLiteral("neEdle"), 0, 0);
    EXPECT_EQ(search.next(), (ClipSearchHit {5, 7}));
    EXPECT_FALSE(search.isComplete());
    EXPECT_EQ(search.next(), (ClipSearchHit {98, 2}));
    EXPECT_EQ(search.next(), std::nullopt);
    EXPECT_TRUE(search.isComplete());
}

TEST_F(ClipSearchTest, WrapsAfterSheet99AndEndsAtTheWrapSheet)
{
    writeClip(0, 9, QStringLiteral("another needle"));
    ClipSearch fromFive(files, paths, QStringLiteral("needle"), 5, 8);
    EXPECT_EQ(all(fromFive), (QList<ClipSearchHit> {{98, 2}, {0, 9}}));

    // Resumed after a match by a new search that keeps the first start as its wrap sheet.
    ClipSearch resumed(files, paths, QStringLiteral("needle"), 98, 3, 5);
    EXPECT_EQ(all(resumed), (QList<ClipSearchHit> {{0, 9}}));

    // A start on an unsearched sheet begins at the next searched one and still ends.
    ClipSearch fromHotKeys(files, paths, QStringLiteral("needle"), 20, 0);
    EXPECT_EQ(all(fromHotKeys), (QList<ClipSearchHit> {{98, 2}, {0, 9}, {5, 7}}));
}

TEST_F(ClipSearchTest, EmptyTextDoesNothing)
{
    ClipSearch search(files, paths, QString(), 0, 0);
    EXPECT_EQ(search.next(), std::nullopt);
    EXPECT_TRUE(search.isComplete());
}

TEST_F(ClipSearchTest, NonAsciiCaptionsMatchWithOrWithoutAColour)
{
    // Picture clips, so that only the caption can match.
    const QByteArray picture("\xFF\xD8\xFF\xE0jpeg");
    const QString longCaption = QString(42, u'a') + QStringLiteral("Grüße"); // runs on into the colour field
    const struct
    {
        int cell;
        QByteArray preview;
    } cells[] = {
        {10, PreviewFile::encode(picture, QStringLiteral("Grüße"), colorRef(255, 192, 192))},
        {11, PreviewFile::encode(picture, QStringLiteral("Grüße"), colorRef(0, 0, 255))},
        {12, PreviewFile::encodeNew(picture, QStringLiteral("Grüße"))},
        {13, PreviewFile::encodeNew(picture, longCaption)},
        {14, PreviewFile::encode(picture, QStringLiteral("Gruss"), colorRef(255, 255, 0))},
    };
    for (const auto& cell : cells) {
        writeClip(7, cell.cell, QStringLiteral("unused"));
        writeFile(paths.files(7, cell.cell).preview, cell.preview);
    }
    ClipSearch search(files, paths, QStringLiteral("GRÜßE"), 7, 0);
    EXPECT_EQ(all(search), (QList<ClipSearchHit> {{7, 10}, {7, 11}, {7, 12}, {7, 13}}));
}
