/*
 * Tests ReporterForm, the report shown when the clipboard is locked, by clicking its radio buttons
 * and its OK button, which it finds by their text. The fixture shows a form naming a faulty
 * program with a path and a number. Only an explicit choice followed by OK returns
 * CloseFaultyProgram or CloseCorvane. Escape, the close box and OK on its own all leave
 * AllowMoreTime.
 */
#include "gui/shell/CaptureForms.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

class LockedClipboardReport : public ::testing::Test
{
protected:
    LockedClipboardReport() { form.show(); }

    void choose(const QString& option) { choose(form, option); }
    // Clicks the first radio button whose text matches exactly; FAIL only ends this helper, so the
    // calling test carries on and fails on its own checks.
    static void choose(ReporterForm& report, const QString& option)
    {
        for (QRadioButton* button : report.findChildren<QRadioButton*>()) {
            if (button->text() == option) {
                button->click();
                return;
            }
        }
        FAIL() << "no option " << option.toStdString();
    }
    void pressOk() { pressOk(form); }
    // Looks for the button captioned exactly "OK"; if there is none, the test fails here.
    static void pressOk(ReporterForm& report)
    {
        for (QPushButton* button : report.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("OK")) {
                button->click();
                return;
            }
        }
        FAIL() << "no OK button";
    }

    const QString closeFaulty = QStringLiteral("Close the faulty program");
    ReporterForm form {QStringLiteral("Corvane"),
                       {QStringLiteral("Stuck"), QStringLiteral("/usr/bin/stuck"), 4242},
                       {}};
};

} // namespace

TEST_F(LockedClipboardReport, EscapeNeverEndsTheFaultyProgram)
{
    choose(closeFaulty);
    // Escape hides the form, but the close option picked just before it is not taken.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.choice(), LockedChoice::AllowMoreTime);
}

TEST_F(LockedClipboardReport, TheCloseBoxNeverEndsTheFaultyProgram)
{
    choose(closeFaulty);
    form.close();
    EXPECT_EQ(form.choice(), LockedChoice::AllowMoreTime);
}

TEST_F(LockedClipboardReport, OkAloneAllowsMoreTime)
{
    pressOk();
    EXPECT_EQ(form.choice(), LockedChoice::AllowMoreTime);
}

TEST_F(LockedClipboardReport, OnlyAnExplicitChoiceAndOkEndTheFaultyProgram)
{
    choose(closeFaulty);
    pressOk();
    EXPECT_EQ(form.choice(), LockedChoice::CloseFaultyProgram);

    // A form with an empty program entry still offers "Close Corvane".
    ReporterForm other {QStringLiteral("Corvane"), {}, {}};
    other.show();
    choose(other, QStringLiteral("Close Corvane"));
    pressOk(other);
    EXPECT_EQ(other.choice(), LockedChoice::CloseCorvane);
}
