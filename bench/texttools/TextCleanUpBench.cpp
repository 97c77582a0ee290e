/*
 * Measures text clean-up on a synthetic web page of about 1 MB. The benchmarks convert HTML to
 * plain text, apply every TxtOptions step, and apply the view defaults. Each builds the page once,
 * outside its timed loop, and reports throughput from the page's length.
 */
#include "texttools/HtmlToText.h"
#include "texttools/TextCleanUp.h"

#include <benchmark/benchmark.h>

namespace corvane {
namespace {

// Counted in QString characters, that is UTF-16 units, not bytes.
constexpr qsizetype documentSize = 1024 * 1024;

// A web page of about 1 MB: paragraphs with entities and links, lists, tables, scripts and comments.
QString htmlDocument()
{
    const QString section = QStringLiteral(
        "<h2>Quarterly results &amp; outlook</h2>\r\n"
        "<p>The company&#39;s revenue rose by 12&nbsp;% to &pound;4.2m, while costs &ndash; chiefly staff &ndash; "
        "were flat. See the <a href=\"https://example.com/report?id=42&amp;lang=en\">full report</a> for "
        "details.</p>\r\n"
        "<!-- tracking pixel: do not remove -->\r\n"
        "<ul><li>Caf&eacute; sales up</li><li>Exports <b>down</b></li><li>New &quot;Orbit&quot; range</li></ul>\r\n"
        "<table><tr><td>Q1</td><td>1.1</td></tr><tr><td>Q2</td><td>1.3</td></tr>\r\n"
        "<tr><td>A long note that makes this row wide enough to be laid out one cell per line</td>"
        "<td>with a second cell</td></tr></table>\r\n"
        "<script type=\"text/javascript\">var x = 1; if (x > 0) { track('page'); }</script>\r\n"
        "<p>Contact    us:<br>\r\n  sales@example.com<br/>+44 (0)20 7946 0000</p>\r\n");
    QString document = QStringLiteral("<html><head><title>Report</title></head><body>\r\n");
    // Whole sections are appended until the target is passed, so the page ends a little above
    // 1,048,576 characters plus the closing tags.
    while (document.size() < documentSize) {
        document += section;
    }
    return document + QStringLiteral("</body></html>");
}

void BM_HtmlToText(benchmark::State& state)
{
    const QString document = htmlDocument();
    for (auto _ : state) {
        benchmark::DoNotOptimize(htmlToText(document));
    }
    // document.size() counts UTF-16 units, so the reported rate counts characters, not the two
    // bytes each takes in a QString.
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_HtmlToText)->Unit(benchmark::kMillisecond);

void BM_ApplyTxtOptionsAllSteps(benchmark::State& state)
{
    const QString document = htmlDocument();
    TxtOptions options;
    // Every option from 0 to OptionCount-1 is switched on so each clean-up step runs. The cast
    // relies on the options being numbered consecutively from 0.
    for (int n = 0; n < TxtOptions::OptionCount; ++n) {
        options.set(static_cast<TxtOptions::Option>(n), true);
    }
    // A fixed English locale keeps the results independent of the machine's locale.
    const QLocale locale(QLocale::English);
    for (auto _ : state) {
        benchmark::DoNotOptimize(applyTxtOptions(document, options, locale));
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_ApplyTxtOptionsAllSteps)->Unit(benchmark::kMillisecond);

void BM_ApplyTxtOptionsViewDefaults(benchmark::State& state)
{
    const QString document = htmlDocument();
    for (auto _ : state) {
        // Only the options a view starts with, through the overload that takes no locale.
        benchmark::DoNotOptimize(applyTxtOptions(document, TxtOptions::viewDefaults()));
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_ApplyTxtOptionsViewDefaults)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane

BENCHMARK_MAIN();
