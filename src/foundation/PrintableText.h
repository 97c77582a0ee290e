#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// Text that came from elsewhere (another program's file name, a caption) made safe to show on one line of
// a message: control and format characters (line breaks, bidirectional overrides, zero-width marks) and
// broken encodings become U+FFFD, and a text over maxLength characters keeps its start and its end around
// an ellipsis.
QString printableText(const QString& text, qsizetype maxLength);
// The same for bytes in the system's encoding (UTF-8); bytes that are not UTF-8 become U+FFFD.
QString printableText(const QByteArray& bytes, qsizetype maxLength);

} // namespace corvane
