#pragma once

#include "foundation/FatalExit.h"
#include "foundation/UserMessages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <stdexcept>

namespace corvane::test {

// What the fatal path would have shown before ending the program.
struct FatalError : std::runtime_error
{
    explicit FatalError(const QString& text)
        : std::runtime_error(text.toStdString())
        , message(text)
    { }
    QString message;
};

class ThrowingFatal : public FatalExit
{
public:
    [[noreturn]] void fatal(const QString& message) override { throw FatalError(message); }
};

class RecordingMessages : public UserMessages
{
public:
    void warning(const QString& text) override { warnings.append(text); }
    QStringList warnings;
};

// A fresh folder for one test, path ending in "/".
class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// A file of tests/data.
QByteArray testData(const QString& relativePath);

} // namespace corvane::test
