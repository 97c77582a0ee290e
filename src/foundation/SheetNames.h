#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvane {

class DataFiles;

// The names of the twenty named sheets, Groups.dat: 20 records of 22 bytes.
class SheetNames
{
public:
    static constexpr int Count = 20;
    static constexpr int RecordSize = 22;
    static constexpr int NameWidth = 20;
    static inline const QString FileName = QStringLiteral("Groups.dat");

    SheetNames();

    // Reads Groups.dat from the data folder; an empty file is filled with "Sheet 1" .. "Sheet 20".
    static SheetNames load(DataFiles& files, const QString& dataFolder);
    void save(DataFiles& files, const QString& dataFolder) const;

    static SheetNames decode(const QByteArray& bytes);
    QByteArray encode() const;

    // The shown name, trailing blanks removed; empty for a sheet number outside 0..19.
    QString name(int sheet) const;
    // An empty name or "-" is stored as ".".
    void setName(int sheet, const QString& name);

private:
    QStringList m_names;
};

} // namespace corvane
