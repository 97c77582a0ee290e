#pragma once

#include <QString>

#include <functional>
#include <map>

namespace corvane {

// Windows that write into the data folder (the clip editor, the year planner, the logon sets) register here.
// Before the data folder is moved or replaced each is asked to let go: save and close, or hold its writes.
// Afterwards each is told whether the data under it was replaced, so that it can reopen or resume.
class DataFolderWriters
{
public:
    struct Writer
    {
        QString name;
        // Saves and closes or holds; false when the window cannot let go now (the operation does not start).
        std::function<bool()> release;
        // Called after the operation; dataReplaced is true when the window's files changed under it, and the
        // program then reloads on the new data.
        std::function<void(bool dataReplaced)> resume;
    };

    // Removes its writer when it goes; keep it as long as the window lives.
    class Registration
    {
    public:
        Registration() = default;
        Registration(DataFolderWriters* writers, int id)
            : m_writers(writers)
            , m_id(id)
        { }
        Registration(Registration&& other) noexcept { *this = std::move(other); }
        Registration& operator=(Registration&& other) noexcept;
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        DataFolderWriters* m_writers = nullptr;
        int m_id = 0;
    };

    DataFolderWriters() = default;
    DataFolderWriters(const DataFolderWriters&) = delete;
    DataFolderWriters& operator=(const DataFolderWriters&) = delete;

    [[nodiscard]] Registration add(Writer writer);

    // Asks every writer to let go. When one cannot, those that already let go resume (nothing replaced),
    // its name is given, and false is returned.
    bool releaseAll(QString* refusedBy = nullptr);
    // Tells every released writer that the operation is over.
    void resumeAll(bool dataReplaced);

private:
    void remove(int id);

    std::map<int, Writer> m_writers;
    std::map<int, Writer> m_released;
    int m_nextId = 1;
};

} // namespace corvane
