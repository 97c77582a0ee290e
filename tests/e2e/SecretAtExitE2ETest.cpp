#include "DataFolderFiles.h"
#include "ProgramUnderTest.h"
#include "QStringPrinter.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "foundation/DataFiles.h"
#include "safety/EncryptionSession.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString Password = QStringLiteral("open sesame");
const QString SecretText = QStringLiteral("the vault code 4711");
const QString PlainText = QStringLiteral("plain words");
// Cells of the first sheet, as the command line names them.
const QString EncryptedCell = QStringLiteral("1:1");
const QString PlainCell = QStringLiteral("1:2");

// The real program with a master password, an encrypted clip and a plain one, ended after `corvane copy` has
// put a clip on the clipboard; xclip reads the clipboard afterwards, and a clipboard manager stand-in says
// whether it was handed anything.
class SecretAtExitE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isRunning());
        program.skipWelcome();
        ThrowingFatal fatal;
        RecordingMessages messages;
        DataFiles files(fatal, messages);
        EncryptionSession keys(files, program.dataFolder(), KdfLimits::minimum());
        ASSERT_EQ(keys.setMasterPassword(Password), EncryptionSession::Change::Done);
        const std::optional<QString> sealed = keys.encryptText(SecretText);
        ASSERT_TRUE(sealed.has_value());
        writeClip(program.dataFolder(), 0, 0, *sealed);
        writeClip(program.dataFolder(), 0, 1, PlainText);
    }

    void TearDown() override
    {
        if (manager.state() != QProcess::NotRunning) {
            manager.terminate();
            manager.waitForFinished(3000);
        }
    }

    // Starts the program and copies the cell with the command line, giving the password when it is asked.
    QProcess* startAndCopy(const QString& cell)
    {
        QProcess* running = program.start();
        if (session.waitForWindow(QStringLiteral("^View 1 ")).isEmpty()) {
            return nullptr;
        }
        QProcess copy;
        copy.setProcessEnvironment(session.environment());
        copy.start(program.applicationFolder() + QStringLiteral("corvane"), {QStringLiteral("copy"), cell});
        if (cell == EncryptedCell) {
            const QString prompt = session.waitForWindow(QStringLiteral("^Corvane Encryption Password$"), 20000);
            if (prompt.isEmpty() || !session.activate(prompt)) {
                return nullptr;
            }
            session.run(QStringLiteral("xdotool"), {QStringLiteral("type"), Password});
            session.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        }
        if (!copy.waitForFinished(30000) || copy.exitCode() != 0) {
            ADD_FAILURE() << "copy " << cell.toStdString() << ": " << copy.readAllStandardError().toStdString();
            return nullptr;
        }
        return running;
    }

    QString clipboardText() const { return QString::fromUtf8(session.readClipboard(QStringLiteral("UTF8_STRING"))); }

    // Another program copies a text.
    void copyElsewhere(const QString& text) const
    {
        QProcess xclip;
        xclip.setProcessEnvironment(session.environment());
        xclip.setStandardOutputFile(QProcess::nullDevice());
        xclip.setStandardErrorFile(QProcess::nullDevice());
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
        xclip.write(text.toUtf8());
        xclip.closeWriteChannel();
        xclip.waitForFinished(5000);
    }

    void startManager()
    {
        manager.setProcessEnvironment(session.environment());
        manager.start(QStringLiteral(CLIPBOARD_OWNER), {QStringLiteral("--manager")});
        ASSERT_TRUE(manager.waitForReadyRead(5000));
        ASSERT_TRUE(manager.readAllStandardOutput().contains("owned"));
    }

    X11Session session;
    ProgramUnderTest program {session};
    QProcess manager;
};

} // namespace

// What the clipboard holds once the program has ended, with a clipboard manager that keeps what a program hands
// it at its end, as a desktop's clipboard manager does.
TEST_F(SecretAtExitE2E, OurDecipheredTextNeitherOutlivesTheProgramNorReachesAClipboardManager)
{
    ASSERT_NO_FATAL_FAILURE(startManager());
    const struct
    {
        const char* name;
        QString cell;
        QString copiedElsewhereAfterwards;
        bool handedOver;
        QString left;
    } cases[] = {
        // The plain clip shows that the manager is asked and keeps what it is given.
        {"a plain clip", PlainCell, QString(), true, PlainText},
        {"a deciphered clip", EncryptedCell, QString(), false, QString()},
        {"a deciphered clip, then another program's copy",
         EncryptedCell,
         QStringLiteral("copied elsewhere"),
         false,
         QStringLiteral("copied elsewhere")},
    };
    for (const auto& each : cases) {
        QProcess* running = startAndCopy(each.cell);
        ASSERT_NE(running, nullptr) << each.name;
        EXPECT_EQ(clipboardText(), each.cell == EncryptedCell ? SecretText : PlainText) << each.name;
        if (!each.copiedElsewhereAfterwards.isEmpty()) {
            copyElsewhere(each.copiedElsewhereAfterwards);
            ASSERT_TRUE(waitUntil([&] { return clipboardText() == each.copiedElsewhereAfterwards; })) << each.name;
        }
        manager.readAllStandardOutput();
        QByteArray heard;
        running->terminate();
        ASSERT_EQ(ProgramUnderTest::waitForExit(running), 0) << each.name;
        if (each.handedOver) {
            EXPECT_TRUE(waitUntil([&] {
                heard += manager.readAllStandardOutput();
                return heard.contains("saved " + each.left.toUtf8());
            })) << each.name
                << ": " << heard.constData();
        } else {
            // A program that hands its clipboard over waits for the manager's answer before it ends, so the
            // manager's account of it is in its output by now; only a short wait shows that there is none.
            while (manager.waitForReadyRead(300)) {
                heard += manager.readAllStandardOutput();
            }
            EXPECT_FALSE(heard.contains("save asked")) << each.name << ": " << heard.constData();
        }
        EXPECT_FALSE(heard.contains(SecretText.toUtf8())) << each.name;
        EXPECT_EQ(clipboardText(), each.left) << each.name;
    }
}
