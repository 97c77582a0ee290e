#pragma once

#include <QObject>
#include <QString>

#include <utility>

namespace corvane {

// The one gate of the data folder. An operation that replaces, moves or rewrites many of its files (backup,
// restore, move, import, the reload that follows) holds it; every other writer asks it first and, while it
// is held, waits (capturing), says so (a command of the window) or answers "busy" (the command line).
// Everything runs on the event loop's thread: a writer that asked and spins no event loop of its own
// cannot be overtaken by a hold.
class DataFolderGate : public QObject
{
    Q_OBJECT

public:
    // Holds the gate while it lives; moving hands the hold on.
    class Hold
    {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept
            : m_gate(std::exchange(other.m_gate, nullptr))
        { }
        Hold& operator=(Hold&& other) noexcept;
        ~Hold() { release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        bool holds() const { return m_gate != nullptr; }
        void release();

    private:
        friend class DataFolderGate;
        explicit Hold(DataFolderGate* gate)
            : m_gate(gate)
        { }
        DataFolderGate* m_gate = nullptr;
    };

    DataFolderGate() = default;

    // Holds the folder for the operation named (as the busy answers name it); holds nest, and the gate is
    // free again when the last one goes.
    [[nodiscard]] Hold hold(const QString& operation);
    bool isHeld() const { return m_holds > 0; }
    // The operation that took the gate first, while it is held.
    QString operation() const { return m_operation; }
    // What a refused writer tells the user.
    QString busyMessage() const;

signals:
    // The last hold went: writers that waited go on.
    void released();

private:
    void drop();

    int m_holds = 0;
    QString m_operation;
};

} // namespace corvane
