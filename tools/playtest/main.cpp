/*
 * Reads the command line, plays a script from a file or standard input, and reports through the
 * exit code. Log lines and the script's answers share standard output, while the summary of faults
 * and any error go to standard error. A script that runs to its end gives 0, or 1 if the engine
 * caught faults on the way; an exception gives 2.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/display_size.h"
#include "playtest/script.h"

namespace {

using namespace kk;

constexpr int kFaulted = 1;
constexpr int kBadCommand = 2;

int Play(playtest::Options options, std::istream& script) {
  int faults = 0;
  // Holds a reference to the counter, which therefore has to outlive the driver.
  options.echo = [&faults](const LogRecord& record) {
    faults += record.kind == LogKind::Fault;
    std::cout << Format(record) << '\n';
  };
  {
    // The inner scope ends the driver before the count is read, so faults logged while the app
    // quits are counted too.
    playtest::Driver driver(std::move(options));
    playtest::RunScript(driver, script, std::cout);
  }
  if (faults > 0) std::cerr << "playtest: the engine caught " << faults << " fault(s)\n";
  return faults > 0 ? kFaulted : 0;
}

}  // namespace

int main(int argc, char** argv) {
  playtest::Options options;
  std::string size = "540x960";
  std::string scriptFile;

  CLI::App flags("Plays Knickknack from a script, with no display, sound card or wall clock.");
  flags.add_option("script", scriptFile, "Default: standard input")->check(CLI::ExistingFile);
  flags.add_option("--data", options.dataFolder, "Where progress is kept. Default: a fresh folder")
      ->type_name("DIR");
  flags.add_option("--seed", options.seed, "Of the game's random numbers and the monkey's")
      ->capture_default_str();
  flags.add_option("--size", size, "Of screenshots")->type_name("WxH")->capture_default_str();
  flags.footer(playtest::CommandHelp());
  // Leaves main here on a bad flag or a request for help, with the library's own exit code.
  CLI11_PARSE(flags, argc, argv);

  try {
    options.size = ParseDisplaySize(size);
    std::ifstream file(scriptFile);
    return Play(std::move(options), scriptFile.empty() ? std::cin : file);
  } catch (const std::exception& error) {
    std::cerr << "playtest: " << error.what() << '\n';
    return kBadCommand;
  }
}
