// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A report's text handed to the clipboard whole, as the help window and the report channel
// do. The cost should grow with the text's size, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/clipboard.hpp"

namespace {

void BM_ClipboardReport(benchmark::State& state) {
  const std::string line = "1:  (32) 44a 532A 1023A  53b 315P 600P  Hrs 736 Pay 824\r\n";
  for (auto _ : state) {
    quorvel::SystemClipboard clipboard;
    clipboard.Empty();
    std::string text;
    for (int64_t i = 0; i < state.range(0); ++i) text += line;
    benchmark::DoNotOptimize(clipboard.SetText(text));
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ClipboardReport)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace
