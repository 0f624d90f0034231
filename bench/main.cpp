/*
 * Parses the command line and runs the chosen parts in a fixed order: start time, scene table,
 * engine benchmarks. The exit code reports success if each part that ran succeeded.
 */
#include <benchmark/benchmark.h>

#include <CLI/CLI.hpp>

#include "scene_table.h"

namespace {

// The library is handed the program's name alone, since CLI11 has already read the options. A
// filter that matches no benchmark gives false.
bool RunEngineBenchmarks(char* program, const std::string& filter) {
  int argc = 1;
  benchmark::Initialize(&argc, &program);
  const std::size_t count = benchmark::RunSpecifiedBenchmarks(filter);
  benchmark::Shutdown();
  return count > 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sceneFilter;
  std::string engineFilter = ".";
  CLI::App flags("Measures Knickknack. With no option, measures everything.");
  const auto* start = flags.add_flag("--start")->description("From starting the program to its first frame");
  const auto* scenes = flags.add_option("--scenes", sceneFilter, "The scenes whose name contains this");
  const auto* engine =
      flags.add_option("--engine,--benchmark_filter", engineFilter, "The engine benchmarks that match");
  CLI11_PARSE(flags, argc, argv);

  const bool all = argc == 1;
  bool succeeded = true;
  // &= does not short-circuit, so later parts still run after one fails.
  if (all || *start) succeeded &= kk::bench::PrintStartTime();
  if (all || *scenes) succeeded &= kk::bench::PrintSceneTable(sceneFilter);
  if (all || *engine) succeeded &= RunEngineBenchmarks(argv[0], engineFilter);
  return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
