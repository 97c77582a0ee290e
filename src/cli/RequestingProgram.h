#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// The program that sent a request, as the system tells it for the connection: its process id and the
// executable it runs. Both are what the other end chose to be (a script is named by its interpreter, a
// process may have gone and its id been reused); they tell the user who asks, and decide nothing.
struct RequestingProgram
{
    qint64 processId = 0; // 0: the system did not tell
    QByteArray executable; // as linked by the system; empty when it could not be read

    // The program at the other end of a connected local socket, asked now.
    static RequestingProgram ofPeer(qintptr socketDescriptor);

    // One line for a message: "/usr/bin/python3 (process 4242)", the path made printable and shortened.
    QString description() const;
};

} // namespace corvane
