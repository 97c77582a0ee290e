/*
 * Drives the real modal dialogs that DialogClipRequestPrompts opens when a process asks for a
 * clip, answering each one from a polling timer. The fixture sets a master password and builds the
 * password prompts and the clip-request prompts over the same session. Its request has sheet and
 * clip names containing tags, so the tests can check that the text is shown as plain text. One
 * test checks that only Yes grants the clip; the other checks that the password form states who is
 * asking and that logging on depends on a password being typed.
 */
#include "gui/commandline/DialogClipRequestPrompts.h"

#include "QStringPrinter.h"
#include "SafetyTestSupport.h"
#include "commandline/ClipRequest.h"
#include "gui/safety/DialogPasswordPrompts.h"
#include "gui/safety/GetPassword.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace corvane;
using namespace corvane::test;

namespace {

class DialogClipRequests : public SafetyFolder
{
protected:
    DialogClipRequests() { session.setMasterPassword(QStringLiteral("master pass")); }

    // Once the modal dialog of the given kind is up, the test answers it.
    template <typename Dialog>
    void whenShown(std::function<void(Dialog*)> answer)
    {
        // The prompt call blocks inside the modal dialog until the dialog closes, so the answer
        // has to come from the event loop. Polling every 10 ms finds the dialog once it is the
        // active modal widget.
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                // Stopping before answering keeps a later tick from answering another dialog;
                // deleteLater frees the timer once control returns to the event loop.
                timer->stop();
                timer->deleteLater();
                answer(dialog);
            }
        });
        timer->start(10);
    }

    // A request whose names try to look like markup.
    const ClipRequest request {{4242, "/usr/bin/python3"},
                               QStringLiteral("2:5"),
                               QStringLiteral("<b>Bank</b>"),
                               QStringLiteral("PIN <i>card</i>")};
    DialogPasswordPrompts passwordPrompts {session, shell, messages, QStringLiteral("Corvane Portable"), nullptr};
    DialogClipRequestPrompts prompts {passwordPrompts, QStringLiteral("Corvane Portable"), nullptr};
};

} // namespace

// Every way out except the Yes button must refuse, including Enter, because No is the default
// button. Each box must also be plain text, titled with the application name, named for
// accessibility and kept on top.
TEST_F(DialogClipRequests, OnlyYesGivesTheClip)
{
    const struct
    {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        bool given;
    } cases[] = {
        {"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
        {"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        {"Enter presses the default, No", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"closing the window", [](QMessageBox* box) { box->close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Corvane Portable"));
            EXPECT_EQ(box->accessibleName(), DialogClipRequestPrompts::QuestionName);
            EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
            shown = box->text();
            c.answer(box);
        });
        // allowClip returns only after the timer's answer has closed the box, so shown has been
        // filled by then.
        EXPECT_EQ(prompts.allowClip(request), c.given);
        EXPECT_EQ(shown, request.question());
    }
    EXPECT_TRUE(request.question().contains(
        QStringLiteral("cell 2:5 of sheet \"<b>Bank</b>\", \"PIN <i>card</i>\".\n\nProgram: /usr/bin/python3 "
                       "(process 4242)")))
        << request.question().toStdString();
}

TEST_F(DialogClipRequests, ThePasswordPromptSaysWhoAsksForWhichClip)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "the password typed" : "cancelled");
        // Logging off first forces logOnForClip to show the password form in both rounds.
        session.logOff();
        QString reason;
        whenShown<GetPassword>([&](GetPassword* form) {
            ASSERT_NE(form->reasonLabel(), nullptr);
            EXPECT_EQ(form->reasonLabel()->textFormat(), Qt::PlainText);
            reason = form->reasonLabel()->text();
            if (typed) {
                form->passwordBox()->setText(QStringLiteral("master pass"));
                form->pressOk();
            } else {
                form->reject();
            }
        });
        EXPECT_EQ(prompts.logOnForClip(request), typed);
        EXPECT_EQ(session.isLoggedOn(), typed);
        EXPECT_EQ(reason, request.logOnReason());
        EXPECT_TRUE(reason.contains(QStringLiteral("Program: /usr/bin/python3 (process 4242)")));
    }
}
