/*
 * Traces the game's device requests and passes them to the current backend, which is simulated
 * until UseRealDevice swaps it. One DeviceSystem holds the backend, the remembered settings and
 * the requests still waiting. Fetch and Ping queue a future there, and the Input phase polls it
 * and calls back once the answer has come.
 */
#include "engine/device/device.h"

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/device/detail/backend.h"
#include "engine/device/simulated_device.h"

namespace kk::device {
namespace {

class DeviceSystem final : public System {
  /// Each delivers its answer if it has come, and says whether it has. Declared before the backend,
  /// which must end first so that it can break off the downloads that these would wait for.
  std::vector<std::function<bool()>> requests_;

 public:
  std::unique_ptr<Backend> backend = MakeSimulatedBackend();
  bool keepAwake = false;
  bool cursorVisible = true;
  int targetFrameRate = 0;
  bool quitRequested = false;

  template <class T, class Callback>
  void Await(Ref<Object> owner, std::future<T> future, Callback done) {
    // std::function needs a callable that can be copied and std::future can only be moved, hence
    // share(). Returning true takes the request off the list, even when the owner is gone and the
    // answer is dropped.
    requests_.push_back([owner, answer = future.share(), done = std::move(done)] {
      if (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
      if (owner) Guard("A network answer", owner.get(), [&] { done(answer.get()); });
      return true;
    });
  }

  void Run(Phase phase) override {
    if (phase != Phase::Input) return;
    // Taking the list out first lets a callback start another request: it lands in the new
    // requests_ without disturbing this loop, and is first polled in the next Input phase.
    // Unanswered requests are put back.
    for (auto& deliver : std::exchange(requests_, {})) {
      if (!deliver()) requests_.push_back(std::move(deliver));
    }
  }
};

DeviceSystem& State() { return Use<DeviceSystem>(); }

}  // namespace

void UseRealDevice() { State().backend = MakeRealBackend(); }

void Vibrate(Haptic haptic) {
  // Indexed by the enum's value, so the order must match Haptic.
  constexpr std::string_view kNames[] = {"light", "medium", "heavy", "buzz"};
  Trace("haptic", kNames[static_cast<int>(haptic)]);
  State().backend->Vibrate(haptic);
}

void OpenLink(const std::string& url) {
  Trace("link", url);
  State().backend->OpenLink(url);
}

void Share(const std::string& text, const std::string& subject, const std::filesystem::path& file) {
  Trace("share", fmt::format("{}|{}|{}", text, subject, file.filename().string()));
  State().backend->Share(text, file);
}

void SetKeepAwake(bool awake) {
  // The exchange stores the new value and returns the old one, so repeating a setting neither
  // leaves a trace nor reaches the backend.
  if (std::exchange(State().keepAwake, awake) == awake) return;
  Trace("device", awake ? "keep awake" : "allow sleep");
  State().backend->KeepAwake(awake);
}

void SetCursorVisible(bool visible) {
  if (std::exchange(State().cursorVisible, visible) == visible) return;
  Trace("device", visible ? "show cursor" : "hide cursor");
  State().backend->ShowCursor(visible);
}

void ShowKeyboard(bool shown) {
  Trace("device", shown ? "show keyboard" : "hide keyboard");
  State().backend->ShowKeyboard(shown);
}

Language SystemLanguage() {
  // The first match wins, so the regional Chinese entries must stay ahead of the general one:
  // zh_TW gives ChineseTraditional, not Chinese.
  constexpr std::pair<std::string_view, Language> kByPrefix[] = {
      {"zh_CN", Language::ChineseSimplified},
      {"zh_SG", Language::ChineseSimplified},
      {"zh_TW", Language::ChineseTraditional},
      {"zh_HK", Language::ChineseTraditional},
      {"zh_", Language::Chinese},
      {"id_", Language::Indonesian},
      {"ja_", Language::Japanese},
      {"pt_", Language::Portuguese},
      {"ru_", Language::Russian},
  };
  // The added underscore lets a locale without a region match too: a bare ja becomes ja_ and gives
  // Japanese.
  const std::string locale = State().backend->Locale() + '_';
  for (const auto& [prefix, language] : kByPrefix) {
    if (locale.starts_with(prefix)) return language;
  }
  return Language::English;
}

std::string Model() { return State().backend->Model(); }

// The rate is stored and traced but not sent to the backend; TargetFrameRate hands it out.
void SetTargetFrameRate(int framesPerSecond) {
  if (std::exchange(State().targetFrameRate, framesPerSecond) == framesPerSecond) return;
  Trace("device", fmt::format("frame rate {}", framesPerSecond));
}

int TargetFrameRate() { return State().targetFrameRate; }

void Quit() {
  // Only the first request is traced, and nothing here takes it back.
  if (!std::exchange(State().quitRequested, true)) Trace("device", "quit");
}

bool QuitRequested() { return State().quitRequested; }

bool IsOnline() { return State().backend->IsOnline(); }

void Fetch(Object& owner, const std::string& url, std::function<void(const WebResponse&)> done) {
  Trace("fetch", url);
  State().Await(owner, State().backend->Fetch(url), std::move(done));
}

void Ping(Object& owner, const std::string& address, std::function<void(std::optional<int>)> done) {
  Trace("ping", address);
  State().Await(owner, State().backend->Ping(address), std::move(done));
}

}  // namespace kk::device
