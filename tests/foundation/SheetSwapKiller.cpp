// Swaps sheets 2 and 5 of a data folder as the program does, and dies without any clean-up at the step
// named on the command line: a crash at that moment.
#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolder.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Settings.h"
#include "foundation/SheetNames.h"
#include "foundation/SheetSwap.h"
#include "foundation/ViewRecord.h"

#include <QCoreApplication>

#include <csignal>

using namespace corvane;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const int killAt = std::atoi(argv[2]);
    test::ThrowingFatal fatal;
    test::RecordingMessages messages;
    DataFiles files(fatal, messages);
    files.setDataFolder(data);
    DataFolderSetup setup(files, fatal, messages, QStringLiteral("Corvane Portable"));
    SheetNames names = SheetNames::load(files, data);
    OptionsRecord options = OptionsRecord::decode(files.read(data + Settings::OptionsFile));
    ViewRecord view = ViewRecord::decode(
        files.read(data + Settings::ViewsFile).mid(options.currentView * ViewRecord::Size, ViewRecord::Size));
    SheetSwapState state {names, options, view, false};
    SheetSwap swap(setup, files, fatal, messages, data);
    swap.setStepObserver([killAt](SheetSwap::Step step) {
        if (static_cast<int>(step) == killAt) {
            std::raise(SIGKILL);
        }
    });
    swap.swap(2, 5, state);
    return 0;
}
