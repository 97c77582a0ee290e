/*
 * File helpers for tests. They throw std::runtime_error where a test cannot go on, except
 * readFile, which returns an empty array for a file it cannot open.
 */
#include "TestSupport.h"

#include <QFile>

#include <stdexcept>

namespace corvane::test {

TempFolder::TempFolder()
{
    if (!m_dir.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, just as an open that fails does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

QByteArray testData(const QString& relativePath)
{
    // CORVANE_TEST_DATA is a build-time path string, joined to the relative path with a slash.
    const QString path = QStringLiteral(CORVANE_TEST_DATA "/") + relativePath;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing test data " + path.toStdString());
    }
    return file.readAll();
}

} // namespace corvane::test
