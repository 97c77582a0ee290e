#pragma once

#include <QString>

#include <functional>

namespace corvane {

class DataFiles;
class DataFolderSetup;
class FatalExit;
class SheetNames;
class UserMessages;
struct OptionsRecord;
struct ViewRecord;

// What a swap changes in memory besides the folders: the sheet names, the current view and the options'
// current sheet.
struct SheetSwapState
{
    SheetNames& names;
    OptionsRecord& options;
    ViewRecord& view; // the current view, options.currentView
    bool cellNumbers = false;
};

// Exchanges two named sheets as one transaction: their folders, their names in Groups.dat, every ordinary
// view's reference to them in Views.dat and the options' current sheet. Tempfrom and TempTo name the two
// folders while the swap is open; copies of the three settings files and a tag in each folder (telling
// where it came from) let a crash at any step be rolled back at the next start to the state before the swap.
// Deleting Tempfrom is the point where the swap counts as done.
class SheetSwap
{
public:
    enum class Step {
        SettingsCopied,
        Opened,
        FoldersTagged,
        FirstRename,
        SecondRename,
        ThirdRename,
        NamesWritten,
        ViewsWritten,
        OptionsWritten,
        Committed,
        Closed,
    };
    static constexpr int RenameAttempts = 5;
    static constexpr int RetryPauseMs = 100;
    static inline const QString TagFile = QStringLiteral("SwapOrigin.tag");
    static inline const QString GroupsCopy = QStringLiteral("TempGroups.dat");
    static inline const QString ViewsCopy = QStringLiteral("TempViews.dat");
    static inline const QString OptionsCopy = QStringLiteral("TempOptions.def");

    // Told after each step is on disk.
    using StepObserver = std::function<void(Step)>;
    // Renames a folder; false when it failed. Never replaces an existing folder.
    using FolderRename = std::function<bool(const QString& from, const QString& to)>;

    SheetSwap(DataFolderSetup& folders, DataFiles& files, FatalExit& fatal, UserMessages& messages, QString dataFolder);

    void setStepObserver(StepObserver observer) { m_observer = std::move(observer); }
    void setFolderRename(FolderRename rename) { m_rename = std::move(rename); }

    // Exchanges sheets a and b (0..19, different). True when done; false when a step failed: the user has been
    // told what failed, and the data folder and state are as before.
    bool swap(int a, int b, SheetSwapState& state);
    // At start-up, once this is the instance that runs: puts back a swap that did not finish, and removes
    // what a finished one left behind. True when settings files were put back (they are to be read again).
    bool rollBack();

    static QString failureText(const QString& from, const QString& to);
    static QString busyText();

private:
    QString sheetFolder(int sheet) const;
    QString path(const QString& name) const { return m_dataFolder + name; }
    void notify(Step step);
    // Tries the rename a few times, pausing between attempts; false when every attempt failed.
    bool renameFolder(const QString& from, const QString& to);
    void copySettings();
    void writeSwappedViews(int a, int b);
    // The journal names the two folders; false when it is not complete.
    bool readJournal(QString& folderA, QString& folderB);
    // Puts the folders back and the settings files; false when a folder could not be moved back.
    bool undo(const QString& folderA, const QString& folderB);
    bool putFoldersBack(const QString& folderA, const QString& folderB);
    void removeLeftovers();

    DataFolderSetup& m_folders;
    DataFiles& m_files;
    FatalExit& m_fatal;
    UserMessages& m_messages;
    QString m_dataFolder;
    StepObserver m_observer;
    FolderRename m_rename;
};

} // namespace corvane
