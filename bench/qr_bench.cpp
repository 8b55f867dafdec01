// Making the transfer screen's QR code when it opens: all eight masks tried and scored, for a
// typical code and for the longest a symbol holds.
#include <benchmark/benchmark.h>

#include <string>

#include "game/util/QrCode.h"

namespace {

void QrEncode(benchmark::State& state) {
    const std::string code(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(game::QrCode::Encode(code));
}
BENCHMARK(QrEncode)->Arg(900)->Arg(2953)->Unit(benchmark::kMillisecond);

}  // namespace
