/*
 * Counts nested holds on the data folder. hold raises the count, and each Hold hands its share
 * back exactly once through drop. The last drop frees the gate and emits released.
 */
#include "foundation/DataFolderGate.h"

namespace corvane {

DataFolderGate::Hold& DataFolderGate::Hold::operator=(Hold&& other) noexcept
{
    // Without this check, a self-move would drop the hold and leave this Hold empty.
    if (this != &other) {
        release();
        m_gate = std::exchange(other.m_gate, nullptr);
    }
    return *this;
}

void DataFolderGate::Hold::release()
{
    if (DataFolderGate* gate = std::exchange(m_gate, nullptr)) {
        gate->drop();
    }
}

DataFolderGate::Hold DataFolderGate::hold(const QString& operation)
{
    // Only the outermost hold sets the name; nested holds keep the first operation's name.
    if (m_holds++ == 0) {
        m_operation = operation;
    }
    return Hold(this);
}

QString DataFolderGate::busyMessage() const
{
    return QStringLiteral("The data folder is busy: %1 is running. Please try again when it has finished.")
        .arg(m_operation);
}

void DataFolderGate::drop()
{
    if (--m_holds == 0) {
        m_operation.clear();
        emit released();
    }
}

} // namespace corvane
