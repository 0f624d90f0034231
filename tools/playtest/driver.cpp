/*
 * Runs the app frame by frame for tests, standing in for the player, the clock and the device.
 * Touches, keys and text are put into the input feed and followed by a Step, so the app sees each
 * change in a frame of its own. Longer gestures are built from Down, Move and Up, and durations
 * are turned into whole frames. The driver keeps its own map of the fingers that are down, and
 * misuse of a finger throws. Everything the app logs comes back through Note and stays readable
 * across a Restart.
 */
#include "playtest/driver.h"

#include "engine/core/calendar.h"
#include "engine/input/feed.h"
#include "platform/system.h"

namespace kk::playtest {
namespace {

// A Wednesday morning, far from any change of day, week or month.
constexpr auto kFirstLaunch = std::chrono::sys_days(std::chrono::year(2025) / 3 / 12) + 10h;
// About as long as a real one, and long enough for a physics step to see the finger.
constexpr Seconds kTapLength = 0.05s;
// Leaves the small numbers to callers, who may hold other fingers down meanwhile.
constexpr int kOnlyFinger = -1;

// Rounds to the nearest frame, so anything shorter than half a frame becomes 0.
int FramesIn(Seconds duration) {
  return static_cast<int>(std::lround(duration.count() / timing::kFrameTime));
}

// Walks the segments, using up the distance as it goes. With (0,0), (10,0), (10,10) and distance
// 15, the first segment takes 10 and the remaining 5 gives (10,5). The strict comparison skips
// segments of no length, avoiding a division by zero, and a distance rounded past the end gives
// the last point. The list must not be empty.
Vec2 PointAlong(const std::vector<Vec2>& points, float distance) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float length = glm::distance(points[i - 1], points[i]);
    if (distance < length) return glm::mix(points[i - 1], points[i], distance / length);
    distance -= length;
  }
  return points.back();
}

}  // namespace

Driver::Driver(Options options) : options_(std::move(options)) {
  // The temporary folder belongs to the driver, not the app, so saved data survives a Restart.
  if (options_.dataFolder.empty()) options_.dataFolder = temporaryFolder_.emplace().path();
  Launch();
  calendar::Set(kFirstLaunch);
}

Driver::~Driver() = default;

// The new app knows of no touches, so the finger map is emptied with it. The log is kept. The sink
// captures this driver's address, so the driver must stay where it is while the app lives.
void Driver::Launch() {
  fingers_.clear();
  app_.emplace(EngineOptions{.assetFolder = platform::AssetFolder(),
                             .dataFolder = options_.dataFolder,
                             .seed = options_.seed,
                             .logSink = [this](const LogRecord& record) { Note(record); }},
               options_.size);
}

void Driver::Note(const LogRecord& record) {
  log_.push_back(record);
  if (record.kind == LogKind::Fault) faults_.push_back(record.text);
  if (options_.echo) options_.echo(record);
}

void Driver::Boot() { app_->Boot(); }

void Driver::Open(std::string_view scene) {
  if (!app_->Open(scene)) throw Error(fmt::format("there is no scene \"{}\"", scene));
}

void Driver::Open(std::string name, scenes::Builder build) {
  scenes::Register(name, std::move(build));
  Open(name);
}

// The time is read before the launch and set after it, so the new run starts exactly the given
// time later.
void Driver::Restart(std::chrono::seconds away) {
  const calendar::Time now = calendar::Now();
  Launch();
  calendar::Set(now + away);
}

void Driver::Step(int frames) {
  // A paused app runs no frames; only the calendar moves on, by the time those frames would have
  // taken.
  if (lifecycle::IsPaused()) {
    calendar::Set(calendar::Now() +
                  std::chrono::milliseconds(std::lround(frames * timing::kFrameTime * 1000)));
    return;
  }
  if (frames > 0) Boot();
  for (int i = 0; i < frames; ++i) runFrame(*app_);
}

void Driver::Wait(Seconds duration) { Step(FramesIn(duration)); }

bool Driver::WaitUntil(const std::function<bool()>& condition, Seconds limit) {
  // The condition is tested before any frame runs and again after the last one: a limit of 3
  // frames allows 4 tests and 3 steps, and a limit of 0 still tests once.
  for (int left = FramesIn(limit); !condition(); --left) {
    if (left <= 0) return false;
    Step();
  }
  return true;
}

void Driver::WaitFor(std::string_view nameOrPath, Seconds limit) {
  if (WaitUntil([&] { return IsShowing(nameOrPath); }, limit)) return;
  throw Error(
      fmt::format("\"{}\" did not show within {} s in \"{}\"", nameOrPath, limit.count(), SceneName()));
}

void Driver::WaitForScene(std::string_view scene, Seconds limit) {
  if (WaitUntil([&] { return SceneName() == scene; }, limit)) return;
  throw Error(
      fmt::format("the scene is \"{}\" and not \"{}\" after {} s", SceneName(), scene, limit.count()));
}

void Driver::Tap(const Target& target) { Hold(target, kTapLength); }

// Down steps a frame itself, so the finger rests for one frame more than the duration gives.
void Driver::Hold(const Target& target, Seconds duration) {
  Down(kOnlyFinger, target);
  Wait(duration);
  Up(kOnlyFinger);
}

void Driver::Drag(const Target& from, const Target& to, Seconds duration) {
  // Both ends are resolved before the finger lands, so a target that moves with the drag does not
  // bend the path.
  Stroke({from.point(), to.point()}, duration);
}

void Driver::Stroke(const std::vector<Vec2>& points, Seconds duration) {
  if (points.empty()) throw Error("a stroke needs a point");
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);

  Down(kOnlyFinger, points.front());
  const int frames = FramesIn(duration);
  // With 4 frames and a length of 100 this visits 25, 50 and 75, and the move below lands exactly
  // on the end. For 0 or 1 frames the loop is skipped, so nothing divides by zero.
  for (int i = 1; i < frames; ++i) Move(kOnlyFinger, PointAlong(points, length * i / frames));
  Move(kOnlyFinger, points.back());
  Up(kOnlyFinger);
}

void Driver::Down(int finger, const Target& target) {
  const Vec2 point = target.point();
  if (!fingers_.emplace(finger, point).second) throw Error(fmt::format("finger {} is already down", finger));
  input::feed::FingerDown(finger, point);
  Step();
}

void Driver::Down(std::initializer_list<std::pair<int, Target>> fingers) {
  for (const auto& [finger, target] : fingers) {
    const Vec2 point = target.point();
    if (!fingers_.emplace(finger, point).second)
      throw Error(fmt::format("finger {} is already down", finger));
    input::feed::FingerDown(finger, point);
  }
  // One step for the whole group, so the fingers land in the same frame.
  Step();
}

void Driver::Move(int finger, const Target& target) {
  input::feed::FingerMove(finger, FingerPosition(finger) = target.point());
  Step();
}

void Driver::Up(int finger) {
  // Called only for its check: it throws if the finger is not down.
  FingerPosition(finger);
  fingers_.erase(finger);
  input::feed::FingerUp(finger);
  Step();
}

void Driver::Slide(int finger, const Target& to, Seconds duration) {
  // A copy, because Move overwrites the stored position on each pass.
  const Vec2 start = FingerPosition(finger);
  const Vec2 end = to.point();
  const int frames = std::max(1, FramesIn(duration));
  for (int i = 1; i <= frames; ++i) Move(finger, glm::mix(start, end, static_cast<float>(i) / frames));
}

void Driver::Slide(std::initializer_list<std::pair<int, Target>> fingers, Seconds duration) {
  std::vector<std::pair<Vec2, Vec2>> paths;
  // All paths are fixed before anything moves; the loop below walks them in the same order as the
  // fingers.
  for (const auto& [finger, to] : fingers) paths.emplace_back(FingerPosition(finger), to.point());
  const int frames = std::max(1, FramesIn(duration));
  for (int i = 1; i <= frames; ++i) {
    const float along = static_cast<float>(i) / frames;
    auto path = paths.begin();
    for (const auto& [finger, to] : fingers) {
      input::feed::FingerMove(finger, FingerPosition(finger) = glm::mix(path->first, path->second, along));
      ++path;
    }
    Step();
  }
}

// The two distances are measured between the fingers: from 200 puts each one 100 to the side of
// the centre. Fingers 8 and 9 must be free.
void Driver::Pinch(const Target& centre, float from, float to, Seconds duration) {
  constexpr int kThumb = 8, kIndex = 9;
  const Vec2 middle = centre.point();
  const Vec2 half(0.5f, 0);
  Down({{kThumb, middle - from * half}, {kIndex, middle + from * half}});
  Slide({{kThumb, middle - to * half}, {kIndex, middle + to * half}}, duration);
  Up(kThumb);
  Up(kIndex);
}

Vec2& Driver::FingerPosition(int finger) {
  const auto found = fingers_.find(finger);
  if (found == fingers_.end()) throw Error(fmt::format("finger {} is not down", finger));
  return found->second;
}

// Steps no frame, so the app meets the new tilt in the next one a caller runs.
void Driver::Tilt(Vec3 acceleration) { input::feed::Tilt(acceleration); }

void Driver::Press(Key key) {
  input::feed::KeyDown(key);
  Step();
  input::feed::KeyUp(key);
  Step();
}

void Driver::Type(std::string_view text) {
  input::feed::Text(text);
  Step();
}

void Driver::Pause() {
  lifecycle::SetFocused(false);
  lifecycle::SetPaused(true);
}

// Undoes Pause in reverse order: unpaused first, then focused.
void Driver::Resume() {
  lifecycle::SetPaused(false);
  lifecycle::SetFocused(true);
}

std::vector<std::string> Driver::Logged(std::string_view channel) const {
  std::vector<std::string> texts;
  for (const LogRecord& record : log_) {
    if (record.channel == channel) texts.push_back(record.text);
  }
  return texts;
}

}  // namespace kk::playtest
