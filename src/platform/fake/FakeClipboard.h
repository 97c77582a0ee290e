#pragma once

#include "platform/ClipboardPort.h"
#include "platform/ClipboardSnapshot.h"
#include "platform/FormatRegistry.h"

namespace corvane {

// An in-memory clipboard shaped like the X11 one: every copy becomes a snapshot, and foreign content cannot
// carry a format of ours. Tests copy as another program, make an owner stall or refuse a format, and read
// back what the program put there.
class FakeClipboard : public ClipboardPort
{
public:
    static constexpr std::uint64_t OwnWindow = 1;

    bool open() override;
    void close() override { m_isOpen = false; }
    QList<ClipFormat> formats() override;
    std::optional<QByteArray> read(std::uint32_t formatId) override;
    bool isAvailable(std::uint32_t formatId) override;
    bool put(const QList<ClipFormatData>& formats) override;
    bool add(const ClipFormatData& format) override;
    std::uint32_t registerFormat(const QString& name) override;
    QString formatName(std::uint32_t formatId) override;
    ClipboardOwner owner() override { return {m_owner, QString(), 0, m_current.ownerWindow}; }
    void setChangeHandler(std::function<void()> handler) override { m_changeHandler = std::move(handler); }
    QList<ClipboardSnapshot> takeSnapshots() override;
    std::uint64_t currentGeneration() const override { return m_current.generation; }
    void setSkippedFormats(std::function<bool(const QString& name)> skipped) override
    {
        m_skipped = std::move(skipped);
    }

    // Another program copies: its formats (those refused or skipped are offered but not delivered, those
    // named in leftOut were too large) become the next snapshot.
    void setForeign(const QList<ClipFormatData>& formats,
                    const QString& owner = QStringLiteral("other"),
                    const QStringList& leftOut = {});
    // Another program takes the clipboard and never answers.
    void setStalledOwner(const QString& owner = QStringLiteral("stalled"));
    // Puts fail, as they can on a system whose clipboard another program holds open.
    void setLocked(bool locked) { m_locked = locked; }
    void setUnreadable(std::uint32_t formatId) { m_unreadable.append(formatId); }
    // What is on the clipboard now: ours, or the last foreign copy as offered.
    const QList<ClipFormatData>& content() const { return m_ownsContent ? m_owned : m_foreign; }
    bool ownsContent() const { return m_ownsContent; }
    bool isOpen() const { return m_isOpen; }
    int putCount() const { return m_putCount; }

private:
    void publish(ClipboardSnapshot snapshot);
    ClipboardSnapshot snapshotOf(const QList<ClipFormatData>& formats, bool ours);

    QList<ClipFormatData> m_owned;
    QList<ClipFormatData> m_foreign;
    ClipboardSnapshot m_current;
    QList<ClipboardSnapshot> m_pending;
    FormatRegistry m_registry;
    QList<std::uint32_t> m_unreadable;
    std::function<bool(const QString&)> m_skipped;
    QString m_owner;
    std::function<void()> m_changeHandler;
    std::uint64_t m_generation = 0;
    std::uint64_t m_nextWindow = 100;
    std::uint64_t m_markedOwner = 0;
    std::uint32_t m_markedTime = 0;
    bool m_marked = false;
    bool m_ownsContent = false;
    bool m_locked = false;
    bool m_isOpen = false;
    int m_putCount = 0;
};

} // namespace corvane
