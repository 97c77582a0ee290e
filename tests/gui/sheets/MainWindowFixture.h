/*
 * Shared fixture for tests that drive the whole main window. SetUp only prepares the data folder
 * and settings file; a test writes its clips, then calls start() to build and start the
 * MainController over the fakes. Dialogs open modally and block the test inside the call that
 * opens them, so whenModal and whenDialog queue work that runs from the dialog's event loop, where
 * clickButton and waitFor act on it.
 */
#pragma once

#include "TestSupport.h"
#include "WholeProgramFakes.h"
#include "foundation/AppContext.h"
#include "foundation/ClipDataFile.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolder.h"
#include "foundation/PreviewFile.h"
#include "foundation/SingleInstance.h"
#include "gui/shell/MainController.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace corvane::test {

// The whole main window on the offscreen platform over a data folder whose first start is done.
class MainWindowFixture : public ::testing::Test, protected WholeProgramFakes
{
protected:
    void SetUp() override
    {
        // The settings file comes from bundled test data with one byte changed; clips that tests
        // write afterwards must still come before start() so the controller finds them.
        QDir().mkpath(dataFolder());
        QByteArray options = testData(QStringLiteral("settings/ClipHollin.def"));
        options[27] = 1;
        writeFile(dataFolder() + QStringLiteral("ClipHollin.def"), options);
    }

    void start()
    {
        controller = std::make_unique<MainController>(context, instance, clipboard, keyboard);
        // Starting must report Running before a test touches the controller or anything it owns.
        ASSERT_EQ(controller->start(environment), StartUpResult::Running);
    }

    QString dataFolder() const { return environment.applicationPath + QStringLiteral("Corvane_Data/"); }

    // A text clip with its preview in library cell number of sheet.
    void writeSheetClip(int sheet, int number, const QString& text)
    {
        // Clips are laid out as Group<sheet>/Group.<n> for data and Thumb.<n> for the preview;
        // sheet 2, number 4 gives Group2/Group.4 and Group2/Thumb.4.
        const QString base = dataFolder() + QStringLiteral("Group%1/").arg(sheet);
        QDir().mkpath(base);
        writeFile(base + QStringLiteral("Group.%1").arg(number), ClipDataFile::encodePlainText(text));
        writeFile(base + QStringLiteral("Thumb.%1").arg(number),
                  PreviewFile::encodeNew(text.toUtf8(), makeCaption(text)));
    }

    // Runs meanwhile on the next modal window as soon as it is open.
    static void whenModal(std::function<void(QWidget*)> meanwhile)
    {
        // A zero timer fires on the next event loop pass, which is the modal dialog's own loop
        // once it runs, so call this before the call that opens the dialog.
        QTimer::singleShot(0, [meanwhile] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            meanwhile(modal);
        });
    }

    // Runs meanwhile on the first modal window of type T, waiting for it while other windows come and go.
    template <typename T>
    static void whenDialog(std::function<void(T*)> meanwhile)
    {
        // The timer has no parent and deletes itself once a matching dialog is found; until then
        // it checks every 5 ms and ignores modal windows of other types.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, meanwhile] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                meanwhile(dialog);
            }
        });
        poll->start();
    }

    static void clickButton(QWidget* dialog, const QString& text)
    {
        for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
            // Ampersands are stripped so a mnemonic label such as "&OK" matches "OK".
            if (candidate->text().remove(QLatin1Char('&')) == text) {
                candidate->click();
                return;
            }
        }
        FAIL() << "no button " << text.toStdString();
    }

    static void waitFor(const std::function<bool()>& condition, int ms = 3000)
    {
        QDeadlineTimer deadline(ms);
        // Processes events for up to 20 ms per pass until the condition holds or the time runs
        // out, and returns without failing on timeout, so the caller must check the condition
        // itself.
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    std::unique_ptr<MainController> controller;
};

} // namespace corvane::test
