// The clip text editor on a 1 MB clip: opening it (reading the files, building the window and showing it
// with its text laid out) and Replace All of a 3-letter word, through the editor and in the search engine
// alone. Runs on the offscreen platform:
//   build/bench/editor/bench_editor
#include "BenchSupport.h"
#include "foundation/ClipCaption.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipTextBox.h"
#include "safety/EncryptionSession.h"
#include "safety/PasswordPrompts.h"
#include "texteditor/ClipEditSession.h"
#include "texteditor/TextSearch.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Answers no to both password prompts, so no dialog can wait for input during a timed run.
class NoPrompts : public PasswordPrompts
{
public:
    bool askToLogOn() override { return false; }
    bool askForNewMasterPassword() override { return false; }
};

// Repeats a 66-character CRLF line until the text reaches 1,048,576 characters. That takes 15,888
// lines, or 1,048,608 characters. Reserving one extra line covers that overshoot without a
// reallocation.
QString oneMegabyteText()
{
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank.\r\n");
    QString text;
    text.reserve(1024 * 1024 + line.size());
    while (text.size() < 1024 * 1024) {
        text += line;
    }
    return text;
}

// A data folder with one 1 MB clip in the first library cell.
struct EditorData
{
    // Members are initialised in declaration order. folder must come before dataFolder, and files
    // and options before store and encryption, so this order must not change.
    QTemporaryDir folder;
    QString dataFolder = folder.path() + QStringLiteral("/data/");
    AbortingFatal fatal;
    SilentMessages messages;
    DataFiles files {fatal, messages};
    OptionsRecord options = OptionsRecord::defaults();
    ClipStore store {files, dataFolder, folder.path() + QStringLiteral("/default/"), options};
    EncryptionSession encryption {files, dataFolder};
    NoPrompts prompts;
    SearchState search;
    QString text = oneMegabyteText();

    EditorData()
    {
        // The folder must exist before the clip files are written, because writeFile aborts when
        // it cannot open a file.
        QDir().mkpath(dataFolder + QStringLiteral("Group0"));
        files.setDataFolder(dataFolder);
        const ClipFiles clip = store.paths().files(0, 0);
        writeFile(clip.data, ClipDataFile::encodePlainText(text));
        writeFile(clip.preview,
                  PreviewFile::encode(PreviewFile::bodyText(text).toUtf8(), QStringLiteral("Big"), 0xFFFFFF));
    }

    ClipEditSession::Services services() { return {files, store, encryption, prompts, messages}; }
};

void BM_OpenOneMegabyteClip(benchmark::State& state)
{
    EditorData data;
    for (auto _ : state) {
        // Each iteration gets a new session and editor. The timed part is opening, building the
        // window, showing it, and one event pass that lays out the text.
        ClipEditSession session(data.services(), 0, 0, EditKind::Edit);
        if (!session.open()) {
            state.SkipWithError("the clip did not open");
            break;
        }
        ClipEditor editor(session, data.options, data.search, ClipEditorHost {});
        editor.show();
        QApplication::processEvents();
        // Reading the character count keeps the built document from being optimised away.
        benchmark::DoNotOptimize(editor.textBox()->document()->characterCount());
        // Cancelling and hiding are untimed. The editor's destruction at the end of the loop body
        // falls after ResumeTiming, so it is timed.
        state.PauseTiming();
        session.cancel();
        editor.hide();
        state.ResumeTiming();
    }
    state.counters["clip_bytes"] = static_cast<double>(data.text.size());
}
BENCHMARK(BM_OpenOneMegabyteClip)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReplaceAllInTheEditor(benchmark::State& state)
{
    EditorData data;
    ClipEditSession session(data.services(), 0, 0, EditKind::Edit);
    session.open();
    ClipEditor editor(session, data.options, data.search, ClipEditorHost {});
    editor.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        // The full text is restored untimed before each pass. Every Replace All then works on the
        // same 1 MB input, not on text already replaced by the previous pass.
        editor.textBox()->setPlainText(data.text);
        state.ResumeTiming();
        editor.replaceAll(QStringLiteral("the"), QStringLiteral("a"), false);
        // The event pass after the replacement is counted, so any redraw it triggers is part of
        // the time.
        QApplication::processEvents();
    }
    session.cancel();
}
BENCHMARK(BM_ReplaceAllInTheEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

// Runs the same replacement on a plain string, without the editor or its document. The gap to the
// editor benchmark is the editor's own cost.
void BM_ReplaceAllEngine(benchmark::State& state)
{
    const QString text = oneMegabyteText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextSearch::replaceAll(text, QStringLiteral("the"), QStringLiteral("a"), false));
    }
}
BENCHMARK(BM_ReplaceAllEngine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is used only when the caller set no platform, so widgets can be built without a
    // display. An explicit QT_QPA_PLATFORM still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication must exist before any benchmark builds a widget. Built before
    // benchmark::Initialize, it removes the arguments Qt recognises from argc and argv first.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
