/*
 * Tests the hover preview against a running MainController on the offscreen platform. Each test
 * writes its clip files into the fixture's data folder before it builds and starts the controller.
 * It then hovers a grid cell and checks what the Viewer shows, which clip type the
 * PreviewController reports, and what a copy from the viewer's text box puts on the fixture's
 * clipboard. The remaining tests cover keys in the viewer, the stored manual place and view
 * switching, the clip menu hiding the preview, and the H key hiding cell buttons on library clips.
 */
#include "MainWindowFixture.h"
#include "capture/ClipboardFormats.h"
#include "foundation/ClipDataFile.h"
#include "foundation/PreviewFile.h"
#include "foundation/ViewRecord.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/grid/CellGrid.h"
#include "gui/preview/PreviewController.h"
#include "gui/preview/Viewer.h"
#include "gui/shell/MainController.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ViewController.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"
#include "safety/EncryptionSession.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The program on the offscreen platform, over a data folder whose first start is already done.
class PreviewFixture : public MainWindowFixture
{
protected:
    // A clip's data file and a preview of the body, captioned "clip <number>", in the clipboard area or a
    // sheet.
    void writeClip(int place, int number, const QByteArray& data, const QByteArray& previewBody) const
    {
        // The data file and the preview file are written separately, so a test can give them
        // different contents. A clip with empty data but a preview body is one such case, and it
        // is used to show that the viewer goes by the data file.
        writeClipFiles(dataFolder(),
                       place,
                       number,
                       data,
                       PreviewFile::encodeNew(previewBody, QStringLiteral("clip %1").arg(number)));
    }

    // The preview body keeps only the first 1000 characters of the text. A longer text can
    // therefore appear whole only if the viewer reads the data file, which the long-text and
    // secret tests rely on.
    void writeTextClip(int place, int number, const QString& text) const
    {
        writeClip(place, number, ClipDataFile::encodePlainText(text), text.left(1000).toUtf8());
    }

    // Returns the controller's viewer after the grid hovers the cell. Tests keep this pointer
    // across later hovers and expect it to show the newest clip.
    Viewer* hover(MainController& controller, CellRef cell)
    {
        controller.mainWindow()->grid()->hover(cell, true);
        return controller.preview()->viewer();
    }
};

// Encodes the image as JPEG into memory through a QBuffer, for use as a picture clip's preview
// body.
QByteArray jpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace

TEST_F(PreviewFixture, ShowsTheHoveredClipsTextWithItsMarkersTakenOff)
{
    // Eighty copies of a 20-character line make 1600 characters, longer than the 1000 the preview
    // file keeps. Seeing the whole text proves that the data file was read.
    const QString longText = QStringLiteral("line of a long clip\n").repeated(80);
    writeTextClip(ClipPlace::ClipboardArea, 0, longText);
    // The date-stamp marker is taken off, but the %d stays as written in the expected text.
    writeTextClip(ClipPlace::ClipboardArea, 1, QStringLiteral("$$DateStampClip$$Today is %d"));
    writeTextClip(ClipPlace::ClipboardArea, 2, QStringLiteral(" $$Encrypted$$ v1:AAAA"));
    // Place 0 is a sheet, which the cases below address as CellArea::Library.
    writeTextClip(0, 4, QStringLiteral("<b>not bold</b>"));
    // Empty data with a non-empty preview body: the expected text is "No Clip", not the preview's
    // "gone".
    writeClip(0, 5, QByteArray(), "gone");
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);

    const struct
    {
        CellRef cell;
        QString shown;
        PreviewClipType type;
    } cases[] = {
        // The whole data file, not the preview file's first 1000 characters.
        {{CellArea::Clipboard, 0}, longText, PreviewClipType::None},
        {{CellArea::Clipboard, 1}, QStringLiteral("Today is %d"), PreviewClipType::DateStamp},
        // No key is held: the preview never asks for the password.
        {{CellArea::Clipboard, 2}, QStringLiteral("Encrypted"), PreviewClipType::Encrypted},
        // Plain text: the tags are shown, not applied.
        {{CellArea::Library, 4}, QStringLiteral("<b>not bold</b>"), PreviewClipType::None},
        {{CellArea::Library, 5}, QStringLiteral("No Clip"), PreviewClipType::None},
    };
    // The cases hover in turn on one running controller, so each hover replaces the previous clip
    // in the same viewer. Strings are compared as std::string so that a failure prints readable
    // text.
    for (const auto& c : cases) {
        Viewer* viewer = hover(controller, c.cell);
        EXPECT_EQ(viewer->shownText().toStdString(), c.shown.toStdString()) << c.cell.index;
        EXPECT_FALSE(viewer->showsPicture());
        EXPECT_EQ(controller.preview()->clipType(), c.type) << c.cell.index;
    }
    // None of the cases, including the clip without data, may raise a warning.
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(PreviewFixture, ShowsAPictureClipsThumbnailInsideTheWindow)
{
    QImage thumbnail(640, 200, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    QImage picture(64, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The data file holds the small picture as a DIB, while the preview body holds a larger JPEG
    // thumbnail.
    writeClip(ClipPlace::ClipboardArea,
              0,
              ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture)}}),
              jpegOf(thumbnail));
    writeTextClip(ClipPlace::ClipboardArea, 1, QStringLiteral("text after the picture"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);

    Viewer* viewer = hover(controller, {CellArea::Clipboard, 0});
    ASSERT_TRUE(viewer->showsPicture());
    const QImage shown = viewer->shownPicture();
    // The shown picture must fit the viewer's width and keep the thumbnail's 640:200 ratio to
    // within 2 pixels. For example, a shown width of 320 gives 320 × 200 / 640 = 100, so the
    // height must lie between 98 and 102.
    EXPECT_LE(shown.width(), viewer->width());
    EXPECT_NEAR(shown.width() * 200.0 / 640.0, shown.height(), 2.0);
    // A threshold rather than an exact value, since JPEG encoding need not keep pure red.
    EXPECT_GT(qRed(shown.pixel(shown.width() / 2, shown.height() / 2)), 200);
    EXPECT_TRUE(viewer->shownText().isEmpty());

    // A text clip hovered after a picture must clear the picture from the same viewer.
    hover(controller, {CellArea::Clipboard, 1});
    EXPECT_FALSE(viewer->showsPicture());
    EXPECT_EQ(viewer->shownText(), QStringLiteral("text after the picture"));
}

TEST_F(PreviewFixture, AnEncryptedClipDecryptsWhileLoggedOnAndItsCopyIsMarkedAsASecret)
{
    // Keys.dat made with the cheapest key derivation, so that logging on is quick.
    EncryptionSession maker(files, dataFolder(), KdfLimits::minimum());
    // This separate session only writes the keys and encrypts the text. The controller's own
    // session, taken from its services, does the logging on after start.
    ASSERT_EQ(maker.setMasterPassword(QStringLiteral("master")), EncryptionSession::Change::Done);
    // Longer than the preview file keeps: only the data file's whole text decrypts.
    const QString secret = QStringLiteral("secret line\n").repeated(200);
    writeTextClip(ClipPlace::ClipboardArea, 0, *maker.encryptText(secret));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    EncryptionSession& session = *controller.services().encryption;
    // Logging on happens after start, so the encrypted clip was already in place while no key was
    // held.
    ASSERT_EQ(session.logOn(QStringLiteral("master")), EncryptionSession::Check::Accepted);

    Viewer* viewer = hover(controller, {CellArea::Clipboard, 0});
    EXPECT_EQ(viewer->shownText(), secret);
    EXPECT_EQ(controller.preview()->clipType(), PreviewClipType::Encrypted);

    // Copying goes through the viewer's QPlainTextEdit with Ctrl+C, as a user would do.
    auto* text = viewer->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    text->selectAll();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    bool marked = false;
    bool hinted = false;
    QString copied;
    for (const ClipFormatData& data : clipboard.content()) {
        // Any format whose name has the program's prefix counts as the mark. The password-hint
        // format must also carry the secret value.
        marked = marked || data.format.name.startsWith(QStringLiteral("CORVANE_CLIPBOARD_"));
        hinted = hinted
            || (data.format.name == ClipboardNames::PasswordHint && data.bytes == ClipboardNames::PasswordHintSecret);
        if (data.format.id == ClipFormatId::UnicodeText) {
            // UnicodeText bytes are UTF-16 with a terminating zero character, which size / 2 - 1
            // drops. For example, "ab" takes 6 bytes and gives 2 characters.
            copied = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.bytes.constData()),
                                        data.bytes.size() / 2 - 1);
        }
    }
    EXPECT_TRUE(marked);
    EXPECT_TRUE(hinted);
    EXPECT_EQ(copied, secret);

    // Logged off, the preview no longer shows the secret.
    session.logOff();
    // No new hover happens here: the viewer already showing the clip falls back to "Encrypted"
    // once the session is logged off.
    EXPECT_EQ(viewer->shownText(), QStringLiteral("Encrypted"));
}

TEST_F(PreviewFixture, KeysScrollTheTextButTypeNothingAndFunctionKeysClose)
{
    writeTextClip(ClipPlace::ClipboardArea, 0, QStringLiteral("fixed text"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    Viewer* viewer = hover(controller, {CellArea::Clipboard, 0});
    // Shown explicitly, so that isVisible becoming false afterwards can only come from the F5 key.
    viewer->show();
    auto* text = viewer->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    QTest::keyClicks(text, QStringLiteral("typed"));
    // Typing, Delete and Ctrl+A must all leave the text unchanged. Ctrl+A must not select anything
    // either.
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(viewer->shownText(), QStringLiteral("fixed text"));
    EXPECT_TRUE(text->textCursor().selectedText().isEmpty());
    QTest::keyClick(text, Qt::Key_F5);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(PreviewFixture, AManuallyMovedPreviewKeepsItsPlaceAndAViewWithThePreviewOffHidesIt)
{
    writeTextClip(ClipPlace::ClipboardArea, 0, QStringLiteral("a clip"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // Set after start on the live context, so the hover below uses the manual choice.
    context.view.viewerOption = ViewerChoice::Manual;
    Viewer* viewer = hover(controller, {CellArea::Clipboard, 0});
    viewer->show();
    viewer->move(123, 456);
    // The watcher's tick keeps the place in the view's record on disk.
    controller.preview()->onWatcherTick();
    const ViewRecord stored
        = ViewRecord::decode(readFile(dataFolder() + QStringLiteral("Views.dat")).left(ViewRecord::Size));
    EXPECT_EQ(stored.viewerLeft, 123 * 15);
    EXPECT_EQ(stored.viewerTop, 456 * 15);

    // Views.dat holds fixed-size records one after another. The second view's record sits at
    // offset Size and is rewritten in place with the preview turned off.
    QByteArray views = readFile(dataFolder() + QStringLiteral("Views.dat"));
    ViewRecord second = ViewRecord::decode(views.mid(ViewRecord::Size, ViewRecord::Size));
    second.viewerOption = ViewerChoice::Off;
    views.replace(ViewRecord::Size, ViewRecord::Size, second.encode());
    writeFile(dataFolder() + QStringLiteral("Views.dat"), views);
    // Switching to that view must hide a viewer that is currently visible.
    controller.views()->switchView(1);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(PreviewFixture, APlainCopyFromThePreviewGoesOnTheClipboardMarkedAsOurs)
{
    writeTextClip(ClipPlace::ClipboardArea, 0, QStringLiteral("copy me"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    Viewer* viewer = hover(controller, {CellArea::Clipboard, 0});
    auto* text = viewer->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    text->selectAll();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    bool marked = false;
    bool hinted = false;
    QString copied;
    for (const ClipFormatData& data : clipboard.content()) {
        marked = marked || data.format.name.startsWith(QStringLiteral("CORVANE_CLIPBOARD_"));
        // Unlike the encrypted copy, a plain copy carries the program's mark but no password-hint
        // format at all.
        hinted = hinted || data.format.name == ClipboardNames::PasswordHint;
        if (data.format.id == ClipFormatId::UnicodeText) {
            copied = textFromUnicodeRecord(data.bytes);
        }
    }
    EXPECT_TRUE(marked);
    EXPECT_FALSE(hinted);
    EXPECT_EQ(copied, QStringLiteral("copy me"));
}

TEST_F(PreviewFixture, TheClipMenuHidesThePreview)
{
    writeTextClip(ClipPlace::ClipboardArea, 0, QStringLiteral("under the menu"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    Viewer* viewer = hover(controller, {CellArea::Clipboard, 0});
    viewer->show();
    ASSERT_TRUE(viewer->isVisible());
    bool hiddenWhileOpen = false;
    // The zero-delay timer runs once the menu's event loop is going, so the check happens while
    // the menu is open. It waits up to 2000 ms for the viewer to hide, then Escape on the active
    // popup closes the menu so that open returns.
    QTimer::singleShot(0, [&] {
        hiddenWhileOpen = QTest::qWaitFor([viewer] { return !viewer->isVisible(); }, 2000);
        if (QWidget* menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    controller.clipMenu()->open({CellArea::Clipboard, 0});
    EXPECT_TRUE(hiddenWhileOpen);
}

TEST_F(PreviewFixture, HoldingHPreviewsLibraryClipsWithoutTheButtons)
{
    const QString address = QStringLiteral("http://example.com/page");
    writeTextClip(ClipPlace::ClipboardArea, 0, address);
    writeTextClip(0, 0, address);
    writeTextClip(0, 1, address);
    writeTextClip(0, 2, address);
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // Set after start on the live context, before any mouse move is sent.
    context.view.keyboardMethod = 1; // arrow keys
    CellGrid* grid = controller.mainWindow()->grid();

    const struct
    {
        CellRef cell;
        bool hHeld;
        bool buttons;
    } cases[] = {
        {{CellArea::Library, 0}, true, false},
        {{CellArea::Library, 1}, false, true},
        // Only library clips: the clipboard area keeps its buttons.
        {{CellArea::Clipboard, 0}, true, true},
        {{CellArea::Library, 2}, true, false},
    };
    for (const auto& c : cases) {
        // The fake keyboard reports H as held or released for the next mouse move.
        keyboard.setKeyDown('H', c.hHeld);
        const QPoint point = grid->cellRect(c.cell).center();
        // A real mouse move sent to the grid's viewport at the cell's centre, so the hover goes
        // through the grid's own mouse handling instead of the fixture's hover helper.
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(point),
                         grid->viewport()->mapToGlobal(QPointF(point)),
                         Qt::NoButton,
                         Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        // The preview must show the clip whatever the H key does. Only the Net button's visibility
        // depends on H and the cell's area.
        EXPECT_EQ(controller.preview()->viewer()->shownText(), address) << c.cell.index;
        EXPECT_EQ(grid->isButtonShown(CellButton::Net), c.buttons) << c.cell.index << " H " << c.hHeld;
    }
}
