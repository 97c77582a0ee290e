#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace corvane::test {

// The Tk entry program of tests/e2e, on the current display, with the keyboard focus.
class KeysTarget
{
public:
    explicit KeysTarget(const QString& title = QStringLiteral("Keys target"));
    ~KeysTarget();

    bool isReady() const { return m_ready; }
    const QString& title() const { return m_title; }
    // The entry's text as it last wrote it.
    QString text() const;
    // Waits until the entry holds the text; returns what it holds at the end.
    QString waitForText(const QString& expected, int timeoutMs = 5000) const;

private:
    QTemporaryDir m_folder;
    QString m_title;
    QProcess m_process;
    bool m_ready = false;
};

// Runs xdotool with the arguments to its end.
void xdotool(const QStringList& arguments);

} // namespace corvane::test
