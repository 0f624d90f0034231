/*
 * Carries out a text script against a driver, one line at a time. RunScript reads the lines, Run
 * finds the first word in a table of commands, and the command's function takes its arguments from
 * the same word reader, in order. An exception on the way stops the script and comes out as one
 * Error with the line's number and text. The table also feeds the help, so a new command needs
 * only its row there and a function to run.
 */
#include "playtest/script.h"

#include <istream>
#include <ostream>

#include "app/parse_number.h"
#include "engine/device/simulated_device.h"
#include "engine/storage/store.h"
#include "playtest/monkey.h"
#include "playtest/words.h"

namespace kk::playtest {
namespace {

constexpr float kLongestWait = 24 * 60 * 60;

/// One line being carried out. Each command reads its arguments in order.
struct Line {
  Driver& driver;
  std::ostream& out;
  Words words;

  Vec2 Point() {
    if (words.NextIsQuoted()) return Target(words.Text()).point();
    // Braces evaluate from left to right, which the arguments of a function call do not promise,
    // so "120 300" gives x = 120 and y = 300.
    return Vec2{words.Number(), words.Number()};
  }

  Seconds Duration() {
    const float seconds = words.Number();
    // Both ends are allowed, so 0 and 86400 pass.
    if (seconds < 0 || seconds > kLongestWait) throw Error("a time must be between 0 seconds and a day");
    return Seconds(seconds);
  }
};

void ListScenes(Line& line) {
  for (const std::string& name : scenes::Names()) line.out << "scene " << name << '\n';
}

void Drag(Line& line) {
  // Both ends are worked out before the finger lands, so a named object that moves during the drag
  // is not followed. Separate statements also fix the order in which the words are read.
  const Vec2 from = line.Point();
  const Vec2 to = line.Point();
  line.driver.Drag(from, to, line.Duration());
}

void Pinch(Line& line) {
  const Vec2 centre = line.Point();
  const float from = line.words.Number();
  const float to = line.words.Number();
  line.driver.Pinch(centre, from, to, line.Duration());
}

void Down(Line& line) {
  const int finger = line.words.Integer();
  line.driver.Down(finger, line.Point());
}

void Move(Line& line) {
  const int finger = line.words.Integer();
  line.driver.Move(finger, line.Point());
}

void Tilt(Line& line) {
  line.driver.Tilt(Vec3{line.words.Number(), line.words.Number(), line.words.Number()});
}

void PressKey(Line& line) {
  const std::string name = line.words.Text();
  const std::optional<Key> key = KeyNamed(name);
  if (!key) throw Error(fmt::format("there is no key \"{}\"", name));
  line.driver.Press(*key);
}

void SetOnline(Line& line) {
  const std::string state = line.words.Text();
  // Without this check a slip such as "onn" would count as off.
  if (state != "on" && state != "off") throw Error("expected on or off");
  device::Simulated().online = state == "on";
}

void RunMonkey(Line& line) {
  line.driver.Boot();
  // The frame joins the seed so that a second monkey does not repeat the first.
  Monkey(line.driver, line.driver.options().seed + timing::Frame()).Play(line.Duration());
}

// Without a time, what is heard is kept until `record end`, so that taps and drags can go in meanwhile.
void Record(Line& line) {
  const std::string file = line.words.Text();
  // Only a lone "end" stops a recording; "end 5" records five seconds into a file of that name.
  if (file == "end" && line.words.empty()) return line.driver.EndRecording();
  if (line.words.empty()) return line.driver.BeginRecording(file);
  line.driver.Record(file, line.Duration());
}

// A key read as the wrong kind gives the fallback, so two fallbacks tell what it holds.
std::string StoredValue(const std::string& key) {
  if (!store::Has(key)) return "unset";
  // An integer gives the same answer under both fallbacks. A key of another kind gives 0 and then
  // 1, so the test fails and the next kind is tried.
  if (store::GetInt(key, 0) == store::GetInt(key, 1)) return fmt::format("{}", store::GetInt(key));
  if (store::GetString(key, "") == store::GetString(key, "?"))
    return fmt::format("{:?}", store::GetString(key));
  // What is neither an integer nor a string is taken as a float. The # keeps the decimal point on
  // a whole value, so that it does not read as an integer.
  return fmt::format("{:#}", store::GetFloat(key));
}

void Get(Line& line) {
  const std::string key = line.words.Text();
  line.out << "get " << key << " = " << StoredValue(key) << '\n';
}

void Set(Line& line) {
  const std::string key = line.words.Text();
  // Asked before the word is taken, because afterwards the question would be about the next one.
  const bool quoted = line.words.NextIsQuoted();
  const std::string value = line.words.Text();
  // Integer comes before float because a whole number would pass as either. Quotes skip both, so 3
  // is stored as a number but "3" as text.
  if (const auto whole = ParseNumber<int>(value); whole && !quoted) return store::SetInt(key, *whole);
  if (const auto real = ParseNumber<float>(value); real && !quoted) return store::SetFloat(key, *real);
  store::SetString(key, value);
}

void PrintStats(Line& line) {
  // Drawing first, in a statement of its own, means that the memory figure below is taken after
  // the draw.
  const int drawCalls = line.driver.Draw();
  line.out << fmt::format("stats scene=\"{}\" objects={} draw_calls={} rss_mb={:.0f}\n",
                          line.driver.SceneName(), CountObjects(), drawCalls, ResidentMegabytes());
}

// One row of the command table. The arguments are text for the help and check nothing; the
// function itself decides what it reads. A plain function pointer is enough because the lambdas in
// the table capture nothing.
struct Command {
  std::string_view name;
  std::string_view arguments;
  void (*run)(Line&);
};

// The search takes the first row that matches, so names must differ. The help lists the rows in
// this order.
constexpr Command kCommands[] = {
    {"scenes", "", ListScenes},
    {"open", "\"NAME\"", [](Line& line) { line.driver.Open(line.words.Text()); }},
    {"wait", "SECONDS", [](Line& line) { line.driver.Wait(line.Duration()); }},
    {"tap", "X Y", [](Line& line) { line.driver.Tap(line.Point()); }},
    {"drag", "X Y X Y SECONDS", Drag},
    {"scroll", "\"NAME\"", [](Line& line) { line.driver.ScrollTo(line.words.Text()); }},
    {"pinch", "X Y FROM TO SECONDS", Pinch},
    {"down", "ID X Y", Down},
    {"move", "ID X Y", Move},
    {"up", "ID", [](Line& line) { line.driver.Up(line.words.Integer()); }},
    {"tilt", "X Y Z", Tilt},
    {"key", "NAME", PressKey},
    {"type", "\"TEXT\"", [](Line& line) { line.driver.Type(line.words.Text()); }},
    {"pause", "", [](Line& line) { line.driver.Pause(); }},
    {"resume", "", [](Line& line) { line.driver.Resume(); }},
    {"online", "on|off", SetOnline},
    {"monkey", "SECONDS", RunMonkey},
    {"shot", "FILE.png", [](Line& line) { line.driver.Shot(line.words.Text()); }},
    {"record", "FILE.wav [SECONDS] | end", Record},
    {"tree", "[PATH]", [](Line& line) { line.out << Tree(line.words.empty() ? "" : line.words.Text()); }},
    {"get", "KEY", Get},
    {"set", "KEY VALUE", Set},
    {"stats", "", PrintStats},
};

// Takes its own copy of the line, since running a command uses up the words.
void Run(Line line) {
  // A blank line does nothing, though RunScript still counts it.
  if (line.words.empty()) return;
  const std::string name = line.words.Text();
  const auto* command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) throw Error("there is no such command");
  command->run(line);
  // Comes after the command, so a complaint from here does not undo what the command has done.
  line.words.End();
}

}  // namespace

void RunScript(Driver& driver, std::istream& script, std::ostream& out) {
  int number = 1;
  // The count starts at 1 and goes up for blank lines too, so it matches what an editor shows.
  for (std::string text; std::getline(script, text); ++number) {
    try {
      // The words are split inside the try, so an error from the splitting gets its line number as
      // well.
      Run({driver, out, Words(text)});
    } catch (const std::exception& error) {
      throw Error(fmt::format("line {}, `{}`: {}", number, text, error.what()));
    }
    // Whoever feeds the script through a pipe gets the answer before the next line is read.
    out.flush();
  }
}

std::string CommandHelp() {
  std::string help = "Commands, one a line. An object's quoted name or path may stand for X Y.\n";
  for (const Command& command : kCommands) help += fmt::format("  {} {}\n", command.name, command.arguments);
  return help;
}

}  // namespace kk::playtest
