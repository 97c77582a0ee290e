#pragma once

#include "platform/ClipboardPort.h"
#include "platform/FormatRegistry.h"

#include <QMap>

namespace corvane {

// An in-memory clipboard. Tests put foreign content on it, make it locked or failing, and read back
// what the program put there.
class FakeClipboard : public ClipboardPort
{
public:
    bool open() override;
    void close() override { m_isOpen = false; }
    QList<ClipFormat> formats() override;
    std::optional<QByteArray> read(std::uint32_t formatId) override;
    bool isAvailable(std::uint32_t formatId) override;
    bool put(const QList<ClipFormatData>& formats) override;
    bool add(const ClipFormatData& format) override;
    std::uint32_t registerFormat(const QString& name) override;
    QString formatName(std::uint32_t formatId) override;
    bool lastReadWasCut() const override { return false; }
    ClipboardOwner owner() override { return {m_owner, QString(), 0}; }
    void setChangeHandler(std::function<void()> handler) override { m_changeHandler = std::move(handler); }

    // Another program copies: replaces the content and notifies.
    void setForeign(const QList<ClipFormatData>& formats, const QString& owner = QStringLiteral("other"));
    void setLocked(bool locked) { m_locked = locked; }
    void setUnreadable(std::uint32_t formatId) { m_unreadable.append(formatId); }
    const QList<ClipFormatData>& content() const { return m_content; }
    bool isOpen() const { return m_isOpen; }
    int putCount() const { return m_putCount; }

private:
    void notify();

    QList<ClipFormatData> m_content;
    FormatRegistry m_registry;
    QList<std::uint32_t> m_unreadable;
    QString m_owner;
    std::function<void()> m_changeHandler;
    bool m_locked = false;
    bool m_isOpen = false;
    int m_putCount = 0;
};

} // namespace corvane
