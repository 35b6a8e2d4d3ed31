// Reading and writing a saved record as its number of keys grows: both should grow in line
// with the file, so a record of 200,000 keys (about 4 MB) reads well within a second.
//
//   build/release/bin/settings_bench

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/storage/RecordFormat.h"

namespace {

std::string recordOf(int64_t keys) {
  rt::Value::Members members;
  for (int64_t i = 0; i < keys; ++i)
    members.push_back({"key" + std::to_string(i), rt::Value(double(i) / 1000)});
  return rt::RecordFormat::format(rt::Value::object(std::move(members)));
}

void BM_ReadRecord(benchmark::State& state) {
  const std::string text = recordOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(rt::RecordFormat::parse(text, "bench"));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_WriteRecord(benchmark::State& state) {
  const rt::Value record = rt::RecordFormat::parse(recordOf(state.range(0)), "bench");
  for (auto _ : state) benchmark::DoNotOptimize(rt::RecordFormat::format(record));
}

BENCHMARK(BM_ReadRecord)->Arg(5000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecord)->Arg(5000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
