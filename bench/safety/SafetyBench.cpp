/*
 * Times two security paths. The first is a full log-on against a password set once in a temporary
 * folder. The second is opening a 1 MB clip sealed under a random key.
 */
#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "safety/EncryptedClip.h"
#include "safety/EncryptionSession.h"

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

const QString Password = QStringLiteral("a master password");

// Log-on as the user meets it: Keys.dat read, the key derived under the moderate limits, the data key
// unwrapped into locked memory.
void logOnModerate(benchmark::State& state)
{
    test::TempFolder folder;
    test::ThrowingFatal fatal;
    test::RecordingMessages messages;
    DataFiles files(fatal, messages);
    EncryptionSession session(files, folder.path(), KdfLimits::moderate());
    session.setMasterPassword(Password);
    for (auto _ : state) {
        // Logging off first means each timed log-on starts from a logged-off session.
        session.logOff();
        if (session.logOn(Password) != EncryptionSession::Check::Accepted) {
            state.SkipWithError("log-on refused");
        }
    }
}
BENCHMARK(logOnModerate)->Unit(benchmark::kMillisecond)->Iterations(5);

void decryptClip(benchmark::State& state)
{
    const SecureKey key = SecureKey::random();
    // The clip is sealed once, outside the loop, so only opening it is timed. range(0) is the 1 MB
    // plaintext size given by Arg.
    const QByteArray stored = EncryptedClip::seal(key, QByteArray(state.range(0), 'x'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncryptedClip::open(key, stored));
    }
    // The report shows throughput from this count: five iterations of 1,048,576 bytes count as 5
    // MB processed.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(decryptClip)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
