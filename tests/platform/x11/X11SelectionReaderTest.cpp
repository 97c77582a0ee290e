#include "TestSupport.h"
#include "WaitUntil.h"
#include "X11Session.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"
#include "platform/x11/X11Clipboard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString MarkerName = QStringLiteral("CORVANE_CLIPBOARD_PO");
const QString MarkerTarget = QStringLiteral("application/x-corvane-clipboard-po");

QString textOf(const ClipboardSnapshot& snapshot)
{
    const ClipFormatData* record = snapshot.record(ClipFormatId::UnicodeText);
    return record ? textFromUnicodeRecord(record->bytes) : QString();
}

// Other programs' copies as the capture receives them, read through the real X server from real owners.
class SelectionReaderFixture : public ::testing::Test
{
protected:
    SelectionReaderFixture()
    {
        clipboard.setChangeHandler([this] { received.append(clipboard.takeSnapshots()); });
    }
    ~SelectionReaderFixture() override
    {
        for (QProcess* owner : owners) {
            owner->kill();
            owner->waitForFinished(2000);
            delete owner;
        }
    }

    static ClipboardLimits smallLimits()
    {
        ClipboardLimits limits;
        limits.formatBytes = 1024 * 1024;
        limits.clipBytes = 3 * 1024 * 1024 / 2;
        // As long as the program's own: a busy test machine keeps a sound owner waiting for over half a second.
        limits.stallMs = 2000;
        limits.transferMs = 4000;
        return limits;
    }

    // Starts an owner and waits until it holds the clipboard.
    void startOwner(const QStringList& arguments)
    {
        auto* owner = new QProcess;
        owner->setProcessEnvironment(X11Session::current()->environment());
        owner->start(QStringLiteral(CLIPBOARD_OWNER), arguments);
        owners.append(owner);
        waitForOutput(*owner, "owned");
    }

    // Waits until the owner has printed the line, handling events meanwhile.
    bool waitForOutput(QProcess& owner, const QByteArray& line)
    {
        QByteArray& output = outputs[&owner];
        QDeadlineTimer deadline(10000);
        while (!output.contains(line) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            owner.waitForReadyRead(5);
            output += owner.readAllStandardOutput();
        }
        return output.contains(line);
    }

    // All the owner has printed so far.
    QByteArray drainOutput(QProcess& owner)
    {
        QByteArray& output = outputs[&owner];
        while (owner.waitForReadyRead(0)) { }
        output += owner.readAllStandardOutput();
        return output;
    }

    void xclipIn(const QByteArray& text, const QString& target = QStringLiteral("UTF8_STRING"))
    {
        QProcess xclip;
        xclip.setProcessEnvironment(X11Session::current()->environment());
        xclip.setStandardOutputFile(QProcess::nullDevice());
        xclip.setStandardErrorFile(QProcess::nullDevice());
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"),
                     QStringLiteral("clipboard"),
                     QStringLiteral("-t"),
                     target,
                     QStringLiteral("-i")});
        xclip.write(text);
        xclip.closeWriteChannel();
        xclip.waitForFinished(5000);
    }

    // The copies of other programs; what was on the clipboard before the test counts as seen.
    QList<ClipboardSnapshot> foreign() const
    {
        QList<ClipboardSnapshot> list;
        for (const ClipboardSnapshot& snapshot : received) {
            if (!snapshot.ours) {
                list.append(snapshot);
            }
        }
        return list;
    }

    QStringList texts() const
    {
        QStringList list;
        for (const ClipboardSnapshot& snapshot : received) {
            if (!snapshot.ours && !textOf(snapshot).isEmpty()) {
                list.append(textOf(snapshot));
            }
        }
        return list;
    }

    static X11Clipboard::Codec codec()
    {
        return {[](const QImage& image) { return imageToDib(image); },
                [](const QByteArray& dib) { return dibToImage(dib); },
                {}};
    }

    X11Clipboard clipboard {MarkerName, MarkerTarget, codec(), smallLimits()};
    QList<ClipboardSnapshot> received;
    QList<QProcess*> owners;
    QHash<QProcess*, QByteArray> outputs;
};

} // namespace

// A copy is read as itself, or, when its owner had already moved on before the request reached it, as a
// later copy or as nothing: never as an earlier copy, a mix of two, or out of order. Every copy is delivered,
// and the last one, which stays, is read as itself.
TEST_F(SelectionReaderFixture, EveryCopyOfAQuickOwnerIsReadInOrder)
{
    ASSERT_TRUE(clipboard.isReading());
    constexpr int Count = 60;
    struct Case
    {
        const char* mode;
        const char* prefix;
        // The owner says which text it handed to which request.
        bool reportsServed;
    };
    for (const Case& c : {Case {"--burst", "xlib-", true}, Case {"--qt-burst", "qt-", false}}) {
        received.clear();
        startOwner(
            {QString::fromLatin1(c.mode), QString::number(Count), QStringLiteral("40"), QString::fromLatin1(c.prefix)});
        QProcess& owner = *owners.last();
        // The owner's copies; its exit would leave nobody, which is no copy of its own.
        const auto copies = [this] {
            QList<ClipboardSnapshot> list;
            for (const ClipboardSnapshot& snapshot : foreign()) {
                if (snapshot.ownerWindow != 0) {
                    list.append(snapshot);
                }
            }
            return list;
        };
        ASSERT_TRUE(waitUntil([&] { return copies().size() >= Count; }, 20000)) << c.mode;
        const QList<ClipboardSnapshot> read = copies();
        ASSERT_EQ(read.size(), Count) << c.mode;
        // The copy a text is, or -1 when it is none of the owner's.
        const auto copyNumber = [&c](const QString& text) {
            static const QRegularExpression number(QStringLiteral("^(\\d+)$"));
            const QString prefix = QString::fromLatin1(c.prefix);
            const auto match = number.match(text.startsWith(prefix) ? text.mid(prefix.size()) : QString());
            return match.hasMatch() ? match.captured(1).toInt() : -1;
        };
        int latest = 0;
        for (int k = 0; k < Count; ++k) {
            const QString text = textOf(read[k]);
            if (text.isEmpty()) {
                continue; // refused: asked after the owner had moved on
            }
            const int number = copyNumber(text);
            EXPECT_GE(number, k) << c.mode << " copy " << k << " read as " << text.toStdString();
            EXPECT_GE(number, latest) << c.mode << " copy " << k << " read as " << text.toStdString();
            latest = std::max(latest, number);
        }
        EXPECT_EQ(textOf(read.last()), QString::fromLatin1(c.prefix) + QString::number(Count - 1)) << c.mode;
        if (!c.reportsServed) {
            continue;
        }
        // What the owner handed to each request, by the time the request was stamped with: the time the copy
        // it asks for was made. A copy whose time no other copy shares is read as what its request was given.
        QHash<std::uint32_t, QStringList> served;
        for (const QByteArray& line : drainOutput(owner).split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 3 && fields[0] == "served") {
                served[fields[1].toUInt()].append(QString::fromUtf8(fields[2]));
            }
        }
        for (int k = 0; k < Count; ++k) {
            const auto sameTime = std::count_if(read.cbegin(), read.cend(), [&](const ClipboardSnapshot& snapshot) {
                return snapshot.timestamp == read[k].timestamp;
            });
            const QStringList given = served.value(read[k].timestamp);
            if (sameTime == 1 && given.size() == 1) {
                EXPECT_EQ(textOf(read[k]), given.first()) << c.mode << " copy " << k;
            }
        }
    }
}

TEST_F(SelectionReaderFixture, AStalledOwnerCostsNoEarlierOrLaterCopy)
{
    xclipIn("before");
    ASSERT_TRUE(waitUntil([&] { return texts().contains(QStringLiteral("before")); }, 10000));
    startOwner({QStringLiteral("--stuck")});
    // A request that reaches the server after the next copy would go to that copy's owner.
    ASSERT_TRUE(waitForOutput(*owners.last(), "asked"));
    xclipIn("after");
    ASSERT_TRUE(waitUntil([&] { return texts().contains(QStringLiteral("after")); }, 10000));
    const QList<ClipboardSnapshot> copies = foreign();
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(textOf(copies[0]), QStringLiteral("before"));
    EXPECT_TRUE(copies[1].ownerStalled);
    EXPECT_TRUE(copies[1].records.isEmpty());
    EXPECT_EQ(textOf(copies[2]), QStringLiteral("after"));
    EXPECT_LT(copies[0].generation, copies[1].generation);
    EXPECT_LT(copies[1].generation, copies[2].generation);
}

TEST_F(SelectionReaderFixture, MisbehavingOwnersEndInATimelyReadAndTheReaderGoesOn)
{
    struct Case
    {
        QStringList arguments;
        std::function<void(const ClipboardSnapshot&)> check;
    };
    const std::vector<Case> cases {
        {{QStringLiteral("--targets-only")},
         [](const ClipboardSnapshot& s) {
             EXPECT_FALSE(s.ownerStalled);
             EXPECT_FALSE(s.formats.isEmpty());
             EXPECT_TRUE(s.records.isEmpty());
         }},
        {{QStringLiteral("--endless-incr")},
         [](const ClipboardSnapshot& s) {
             EXPECT_TRUE(s.leftOut.contains(QStringLiteral("UTF8_STRING")));
             EXPECT_EQ(s.record(ClipFormatId::UnicodeText), nullptr);
         }},
        {{QStringLiteral("--vanish-mid-incr")},
         [](const ClipboardSnapshot& s) { EXPECT_EQ(s.record(ClipFormatId::UnicodeText), nullptr); }},
        {{QStringLiteral("--many-targets"), QStringLiteral("5000")},
         [](const ClipboardSnapshot& s) {
             EXPECT_EQ(textOf(s), QStringLiteral("many"));
             // Only some of the other formats are asked for.
             EXPECT_LE(s.records.size(), 2 + 32);
             EXPECT_GE(s.formats.size(), 1000);
         }},
    };
    for (const Case& c : cases) {
        received.clear();
        startOwner(c.arguments);
        ASSERT_TRUE(waitUntil([&] { return !foreign().isEmpty(); }, 10000)) << c.arguments.join(' ').toStdString();
        c.check(foreign().first());
        const QByteArray next = "after " + c.arguments.first().toUtf8();
        xclipIn(next);
        EXPECT_TRUE(waitUntil([&] { return texts().contains(QString::fromUtf8(next)); }, 10000))
            << c.arguments.join(' ').toStdString();
    }
}

TEST_F(SelectionReaderFixture, TheCapsLeaveOutWhatIsTooLargeAndKeepTheRest)
{
    // The copy of these tests is the one that left something out or holds a large format.
    const auto large = [this]() -> std::optional<ClipboardSnapshot> {
        for (const ClipboardSnapshot& snapshot : foreign()) {
            qsizetype biggest = 0;
            for (const ClipFormatData& record : snapshot.records) {
                biggest = std::max(biggest, record.bytes.size());
            }
            if (!snapshot.leftOut.isEmpty() || biggest > 512 * 1024) {
                return snapshot;
            }
        }
        return std::nullopt;
    };

    // A format over its cap is left out.
    xclipIn(QByteArray(2 * 1024 * 1024, 'a'));
    ASSERT_TRUE(waitUntil([&] { return large().has_value(); }, 10000));
    EXPECT_EQ(large()->leftOut, QStringList {QStringLiteral("UTF8_STRING")});
    EXPECT_EQ(large()->record(ClipFormatId::UnicodeText), nullptr);

    // Formats that fit one by one but not together: the clip keeps what fits.
    received.clear();
    const QByteArray html(900 * 1024, 'h');
    const QByteArray rtf(900 * 1024, 'r');
    TempFolder folder;
    writeFile(folder.file(QStringLiteral("a.html")), html);
    writeFile(folder.file(QStringLiteral("a.rtf")), rtf);
    startOwner({QStringLiteral("text/html=") + folder.file(QStringLiteral("a.html")),
                QStringLiteral("text/rtf=") + folder.file(QStringLiteral("a.rtf"))});
    ASSERT_TRUE(waitUntil([&] { return large().has_value(); }, 10000));
    EXPECT_EQ(large()->leftOut.size(), 1);
    EXPECT_EQ(large()->records.size(), 1);
}

TEST_F(SelectionReaderFixture, FormatsAskedForFromTheListOfTargetsDoNotHoldTheCopyBack)
{
    // A reader that would wait ten minutes for a silent owner: the copy must come when its formats are read.
    ClipboardLimits patient = smallLimits();
    patient.stallMs = 10 * 60 * 1000;
    patient.transferMs = 10 * 60 * 1000;
    X11Clipboard reader {MarkerName, MarkerTarget, codec(), patient};
    QList<ClipboardSnapshot> copies;
    reader.setChangeHandler([&] { copies.append(reader.takeSnapshots()); });
    // Formats named only by the owner's list, asked for once it is read, beside those asked for at once.
    const QByteArray rtf = "{\\rtf1 asked later}";
    TempFolder folder;
    QStringList arguments;
    for (const QString& target :
         {QStringLiteral("text/rtf"), QStringLiteral("application/x-one"), QStringLiteral("application/x-two")}) {
        const QString file = folder.file(QString(target).replace(QLatin1Char('/'), QLatin1Char('-')));
        writeFile(file, target == QStringLiteral("text/rtf") ? rtf : target.toUtf8());
        arguments.append(target + QLatin1Char('=') + file);
    }
    startOwner(arguments);
    const auto holdsTheRichText = [&] {
        return std::any_of(copies.cbegin(), copies.cend(), [&](const ClipboardSnapshot& copy) {
            return std::any_of(copy.records.cbegin(), copy.records.cend(), [&](const ClipFormatData& record) {
                return record.bytes == rtf;
            });
        });
    };
    EXPECT_TRUE(waitUntil(holdsTheRichText, 20000));
}

TEST_F(SelectionReaderFixture, AnOwnerThatTakesAnyDeletionAsItsCueIsReadWhole)
{
    // The list of targets is read while the text's transfer waits: its deletion must not reach that owner.
    constexpr int Size = 600 * 1024;
    startOwner({QStringLiteral("--loose-incr"), QString::number(Size)});
    ASSERT_TRUE(waitUntil([&] { return !foreign().isEmpty(); }, 10000));
    EXPECT_TRUE(foreign().first().leftOut.isEmpty());
    const QString text = textOf(foreign().first());
    EXPECT_EQ(text.size(), Size);
    EXPECT_TRUE(text == QString(Size, QLatin1Char('t')));
}

TEST_F(SelectionReaderFixture, OurOwnCopiesAreKnownAsOurs)
{
    // What was there before the test arrives first.
    waitUntil([] { return false; }, 300);
    received.clear();
    clipboard.put({{{ClipFormatId::UnicodeText, QString()}, unicodeTextRecord(QStringLiteral("mine"))}});
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }, 10000));
    EXPECT_TRUE(received.last().ours);
    xclipIn("theirs");
    ASSERT_TRUE(waitUntil([&] { return texts().contains(QStringLiteral("theirs")); }, 10000));
    EXPECT_FALSE(received.last().ours);
    // Marking foreign content lasts until the next copy.
    const std::uint32_t marker = clipboard.registerFormat(MarkerName);
    EXPECT_FALSE(clipboard.isAvailable(marker));
    clipboard.add({{marker, MarkerName}, "ok"});
    EXPECT_TRUE(clipboard.isAvailable(marker));
}
