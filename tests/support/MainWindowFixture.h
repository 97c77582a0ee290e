#pragma once

#include "DataFolderFiles.h"
#include "QStringPrinter.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "WholeProgramFakes.h"
#include "foundation/Settings.h"
#include "foundation/ViewRecord.h"
#include "gui/shell/LifecycleController.h"
#include "gui/shell/MainController.h"
#include "gui/shell/ViewController.h"
#include "platform/ClipboardMapping.h"
#include "platform/ClipboardPort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace corvane::test {

// The whole main window on the offscreen platform over a data folder whose first start is done. A test
// starts the program with start(), or builds a MainController of its own over the fakes.
class MainWindowFixture : public ::testing::Test, protected WholeProgramFakes
{
protected:
    void SetUp() override { skipWelcome(dataFolder()); }

    void start()
    {
        program = std::make_unique<MainController>(context, instance, clipboard, keyboard);
        ASSERT_EQ(program->start(environment), StartUpResult::Running);
    }

    // A text clip with its preview in the clipboard area or cell number of a sheet.
    void writeClip(int place, int number, const QString& text) const
    {
        test::writeClip(dataFolder(), place, number, text);
    }

    // Views 1 to 8 all show the first sheet, whose folder exists; leaving View 10 saves the macro names
    // into the macro sheet's folder, which is made too.
    void writeViewsOnFirstSheet() const
    {
        QByteArray views;
        for (int view = 0; view < ViewRecord::Count; ++view) {
            ViewRecord record = ViewRecord::defaults(view, QPoint(300, 300));
            if (!ViewRecord::isSpecialView(view)) {
                record.sheet = ViewRecord::defaults(0, QPoint(300, 300)).sheet;
            }
            views += record.encode();
        }
        writeFile(dataFolder() + Settings::ViewsFile, views);
        QDir().mkpath(dataFolder() + QStringLiteral("Group21"));
    }

    // The text the program last put on the clipboard.
    QString clipboardText() const
    {
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::UnicodeText) {
                return textFromUnicodeRecord(data.bytes);
            }
        }
        return {};
    }

    // Runs meanwhile on the next modal window as soon as it is open.
    static void whenModal(std::function<void(QWidget*)> meanwhile)
    {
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
            if (candidate->text().remove(QLatin1Char('&')) == text) {
                candidate->click();
                return;
            }
        }
        FAIL() << "no button " << text.toStdString();
    }

    // Answers the next modal question by its button, after running meanwhile while it is open.
    static void answerQuestion(const QString& button, std::function<void()> meanwhile = {})
    {
        whenModal([button, meanwhile](QWidget* question) {
            if (meanwhile) {
                meanwhile();
            }
            clickButton(question, button);
        });
    }

    // The program start() started.
    std::unique_ptr<MainController> program;
};

// The suite of the main window's own tests, which build their MainController themselves.
using ControllerFixture = MainWindowFixture;

} // namespace corvane::test
