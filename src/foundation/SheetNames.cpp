/*
 * Keeps the sheet names and stores them in one file as fixed-width records, each a blank-padded
 * name followed by a two-byte zero. When the file read is empty, load writes a default file. Names
 * lose their trailing blanks, and an empty name or "-" is stored as ".".
 */
#include "foundation/SheetNames.h"

#include "foundation/ByteIO.h"
#include "foundation/DataFiles.h"

namespace corvane {

SheetNames::SheetNames()
{
    for (int i = 0; i < Count; ++i) {
        m_names.append(QStringLiteral("Sheet %1").arg(i + 1));
    }
}

SheetNames SheetNames::load(DataFiles& files, const QString& dataFolder)
{
    const QString path = dataFolder + FileName;
    const QByteArray bytes = files.read(path);
    if (bytes.isEmpty()) {
        SheetNames names;
        names.save(files, dataFolder);
        return names;
    }
    return decode(bytes);
}

void SheetNames::save(DataFiles& files, const QString& dataFolder) const
{
    files.write(dataFolder + FileName, encode());
}

SheetNames SheetNames::decode(const QByteArray& bytes)
{
    // Records the file does not reach keep their default names.
    SheetNames names;
    ByteReader in(bytes);
    // A short file fills only the records it wholly contains. For example, a file two and a half
    // records long sets names 0 and 1, and the rest keep their defaults.
    for (int i = 0; i < Count && in.canRead(RecordSize); ++i) {
        QString name = in.ansi(NameWidth);
        in.skip(2);
        while (name.endsWith(QLatin1Char(' '))) {
            name.chop(1);
        }
        names.setName(i, name);
    }
    return names;
}

QByteArray SheetNames::encode() const
{
    ByteWriter out;
    for (const QString& name : m_names) {
        out.ansi(name, NameWidth);
        out.i16(0);
    }
    return out.bytes();
}

QString SheetNames::name(int sheet) const
{
    // An out-of-range sheet gives an empty text, and setName ignores it.
    return sheet >= 0 && sheet < Count ? m_names.at(sheet) : QString();
}

void SheetNames::setName(int sheet, const QString& name)
{
    if (sheet < 0 || sheet >= Count) {
        return;
    }
    QString stored = name;
    while (stored.endsWith(QLatin1Char(' '))) {
        stored.chop(1);
    }
    if (stored.isEmpty() || stored == QLatin1String("-")) {
        stored = QStringLiteral(".");
    }
    m_names[sheet] = stored;
}

} // namespace corvane
