// The code-page conversion runs on every text that crosses the database
// boundary; it is measured against Qt's own Latin-1 conversion as baseline.
#include <benchmark/benchmark.h>

#include <QString>

#include "platform/text/Cp1254.h"
#include "platform/text/TurkishCase.h"

namespace {

QString sampleText()
{
    QString s;
    for (int i = 0; i < 2000; ++i)
        s += QStringLiteral("Öğrenci Işıl Çağrı Şükrü ");
    return s;
}

void BM_BaselineLatin1(benchmark::State& state)
{
    const QString text = sampleText();
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toLatin1());
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_BaselineLatin1);

void BM_ToCp1254(benchmark::State& state)
{
    const QString text = sampleText();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::text::toCp1254(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ToCp1254);

void BM_FromCp1254(benchmark::State& state)
{
    const QByteArray bytes = platform::text::toCp1254(sampleText());
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::text::fromCp1254(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_FromCp1254);

void BM_TurkishUpper(benchmark::State& state)
{
    const QString text = sampleText();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::text::turkishUpper(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_TurkishUpper);

} // namespace
