/*
 * Keeps registered writers in an id-keyed map and returns a move-only Registration whose
 * destruction or reassignment removes its id. releaseAll asks each writer, in id order, to let go
 * and remembers those that did; resumeAll resumes only those that are still registered.
 */
#include "backup/DataFolderWriters.h"

namespace corvane {

DataFolderWriters::Registration& DataFolderWriters::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        if (m_writers) {
            // Before taking over another registration, the writer this one held is removed; the
            // moved-from side is then nulled, so its destructor removes nothing.
            m_writers->remove(m_id);
        }
        m_writers = other.m_writers;
        m_id = other.m_id;
        other.m_writers = nullptr;
    }
    return *this;
}

DataFolderWriters::Registration::~Registration()
{
    if (m_writers) {
        m_writers->remove(m_id);
    }
}

DataFolderWriters::Registration DataFolderWriters::add(Writer writer)
{
    // Ids start at 1 and only grow, so an id is never handed out twice.
    const int id = m_nextId++;
    m_writers.emplace(id, std::move(writer));
    return {this, id};
}

void DataFolderWriters::remove(int id)
{
    m_writers.erase(id);
    m_released.erase(id);
}

bool DataFolderWriters::releaseAll(QString* refusedBy)
{
    // A copy: a writer may unregister while it closes.
    const std::map<int, Writer> writers = m_writers;
    for (const auto& [id, writer] : writers) {
        if (!m_writers.count(id)) {
            continue;
        }
        if (writer.release && !writer.release()) {
            if (refusedBy) {
                *refusedBy = writer.name;
            }
            resumeAll(false);
            return false;
        }
        m_released.emplace(id, writer);
    }
    return true;
}

void DataFolderWriters::resumeAll(bool dataReplaced)
{
    const std::map<int, Writer> released = std::move(m_released);
    // A moved-from map is valid but unspecified; clear leaves it empty for the next releaseAll.
    m_released.clear();
    for (const auto& [id, writer] : released) {
        if (m_writers.count(id) && writer.resume) {
            writer.resume(dataReplaced);
        }
    }
}

} // namespace corvane
