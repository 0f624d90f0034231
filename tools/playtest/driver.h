#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "engine/core/scene.h"
#include "engine/input/key.h"
#include "engine/render/bitmap.h"
#include "playtest/inspect.h"
#include "playtest/process.h"
#include "playtest/target.h"

namespace kk::playtest {

struct Options {
  /// Empty: a new folder that is removed afterwards.
  std::filesystem::path dataFolder;
  std::uint64_t seed = 1;
  /// Of screenshots. Its shape sets the height of the screen, which is always 1080 wide.
  IVec2 size{540, 960};
  /// Hears each log line and trace as it is written.
  LogSink echo;
};

/// Runs the real app with no display, sound card or wall clock, and plays it as fingers would. Time
/// passes only inside these calls. Until the first Open or Boot no scene has loaded, which is the
/// moment to fill the store or to set up a stand-in. Whatever cannot be done throws Error.
class Driver {
 public:
  explicit Driver(Options options = {});
  ~Driver();

  // The app.

  /// Starts from the boot scene, as a player does.
  void Boot();
  /// Boots if need be, then goes straight to the scene. Its objects have started when this returns.
  void Open(std::string_view scene);
  /// Opens a scene that is not in the catalogue.
  void Open(std::string name, scenes::Builder build);
  /// Quits and launches again with the same data folder, after `away` has passed on the calendar. As
  /// at first, no scene has loaded and the stand-ins have their default settings.
  void Restart(std::chrono::seconds away = {});
  const std::string& SceneName() const { return scenes::Active().name(); }

  // Time.

  void Step(int frames = 1);
  void Wait(Seconds duration);
  /// Runs until the condition holds; false if it still does not after `limit`.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, Seconds limit = 10s);
  /// These throw if `limit` passes first.
  void WaitFor(std::string_view nameOrPath, Seconds limit = 10s);
  void WaitForScene(std::string_view scene, Seconds limit = 10s);

  // One finger. The game has seen it lift when these return.

  void Tap(const Target& target);
  void Hold(const Target& target, Seconds duration);
  void Drag(const Target& from, const Target& to, Seconds duration = 0.3s);
  /// A drag through several points at an even speed.
  void Stroke(const std::vector<Vec2>& points, Seconds duration);

  /// Drags the scroll view that holds the object until the object is well within it.
  void ScrollTo(std::string_view nameOrPath);

  // Several fingers, numbered as you like. Each call runs one frame.

  void Down(int finger, const Target& target);
  /// Several fingers that land in the same frame.
  void Down(std::initializer_list<std::pair<int, Target>> fingers);
  void Move(int finger, const Target& target);
  void Up(int finger);
  /// Moves a finger that is down over many frames, and leaves it down.
  void Slide(int finger, const Target& to, Seconds duration);
  /// Moves several fingers that are down together, each of them in every frame, and leaves them down.
  void Slide(std::initializer_list<std::pair<int, Target>> fingers, Seconds duration);
  /// Two fingers land `from` pixels apart across `centre`, close to `to` apart over `duration`, and lift.
  void Pinch(const Target& centre, float from, float to, Seconds duration = 0.3s);

  // The device. See device::Simulated() for the network, the language and the web.

  /// The way things fall, in g: (0, -1, 0) for an upright phone.
  void Tilt(Vec3 acceleration);
  void Press(Key key);
  void Type(std::string_view text);
  /// To the background and back. No frames run in between, though waiting moves the calendar.
  void Pause();
  void Resume();

  // What came out.

  /// The texts written on a channel since the last ClearLog: "analytics", "sound", "haptic", "scene",
  /// "link", "log", "warning", "error", ...
  std::vector<std::string> Logged(std::string_view channel) const;
  const std::vector<LogRecord>& log() const { return log_; }
  void ClearLog() { log_ = {}; }
  /// What the engine caught since the last call. ClearLog leaves these.
  std::vector<std::string> TakeFaults() { return std::exchange(faults_, {}); }

  /// Draws the screen, and says how many draw calls that took.
  int Draw();
  /// Draws the screen at the size in the options.
  Bitmap Picture();
  /// Saves the picture as a PNG file.
  void Shot(const std::filesystem::path& file);
  /// Plays on for a while and saves what was heard as a WAV file.
  void Record(const std::filesystem::path& file, Seconds duration);
  /// The same in two steps, with input in between. Sounds already playing are not heard.
  void BeginRecording(const std::filesystem::path& file);
  void EndRecording();

  const Options& options() const { return options_; }

  /// Replaces the plain call that runs each frame, so that a benchmark can time it.
  std::function<void(App&)> runFrame = &App::Step;

 protected:
  /// Quits now, so that what goes wrong while quitting can still be read.
  void Quit() { app_.reset(); }

 private:
  void Launch();
  void Note(const LogRecord& record);
  Vec2& FingerPosition(int finger);

  Options options_;
  std::optional<TemporaryFolder> temporaryFolder_;
  std::vector<LogRecord> log_;
  std::optional<std::filesystem::path> recording_;
  std::vector<std::string> faults_;
  std::map<int, Vec2> fingers_;
  std::optional<App> app_;
};

}  // namespace kk::playtest
