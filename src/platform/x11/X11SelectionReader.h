#pragma once

#include "platform/ClipboardPort.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace corvane {

// What one copy offered and delivered, by X11 target.
struct SelectionRead
{
    std::uint64_t generation = 0;
    std::uint32_t owner = 0; // 0: nobody holds the clipboard
    std::uint32_t timestamp = 0;
    bool ownerIsUs = false;
    // What was on the clipboard when the reader started: seen before this program looked, never a new copy.
    bool atStart = false;
    bool targetsAnswered = false;
    QStringList targets;
    QList<QPair<QString, QByteArray>> data;
    QStringList leftOut;
};

// Reads every copy of the CLIPBOARD selection on a connection and a thread of its own. At each change of
// owner it asks, at once and in one flush, for the list of targets and for the usual contents, stamped with
// the time the owner took the selection, so that even a slow owner answers before the next copy replaces it.
// Replies (INCR included) are collected without blocking, within byte caps and deadlines, and each finished
// copy is delivered in order of the changes.
class X11SelectionReader
{
public:
    // Further targets worth asking for, once the owner's list is known. Runs on the reader's thread.
    using TargetChooser = std::function<QStringList(const QStringList& offered, const QStringList& asked)>;
    // Receives each finished copy on the reader's thread.
    using Delivery = std::function<void(SelectionRead read)>;

    X11SelectionReader(QByteArray displayName,
                       ClipboardLimits limits,
                       QStringList firstTargets,
                       TargetChooser chooser,
                       Delivery deliver);
    ~X11SelectionReader();

    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // Connects and starts the thread; false when the display cannot be reached or lacks XFixes.
    bool start();
    // The window this program owns the clipboard with: its copies are not read back.
    void setOwnWindow(std::uint32_t window) { m_ownWindow = window; }

private:
    class Loop;
    std::unique_ptr<Loop> m_loop;
    std::thread m_thread;
    std::atomic<std::uint32_t> m_ownWindow {0};
};

} // namespace corvane
