/*
 * Carries out device requests through the platform layer. Short calls run on the caller's thread,
 * while Fetch and Ping each start a background task and hand back its future. Destroying the
 * backend signals the stop source whose token each download was given.
 */
#include "engine/core/log.h"
#include "engine/device/detail/backend.h"
#include "platform/network.h"
#include "platform/system.h"

namespace kk::device {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kNameServerPort = 53;
constexpr auto kPingLimit = 3s;
constexpr auto kNetworkCheckInterval = 1s;

class RealBackend final : public Backend {
 public:
  ~RealBackend() override { stop_.request_stop(); }

  void Vibrate(Haptic haptic) override {
    switch (haptic) {
      case Haptic::Light: return platform::Vibrate(20ms, 40 / 255.f);
      case Haptic::Medium: return platform::Vibrate(40ms, 120 / 255.f);
      case Haptic::Heavy: return platform::Vibrate(80ms, 1);
      case Haptic::Buzz: return platform::Vibrate(400ms, 1);
    }
  }

  void OpenLink(const std::string& url) override {
    if (!platform::OpenLink(url)) LogWarning("Could not open the link {}", url);
  }

  void Share(const std::string& text, const std::filesystem::path& file) override {
    if (!platform::Share(text, file)) LogWarning("Could not share");
  }

  void KeepAwake(bool awake) override { platform::KeepAwake(awake); }
  void ShowKeyboard(bool shown) override { platform::ShowKeyboard(shown); }
  void ShowCursor(bool shown) override { platform::ShowCursor(shown); }
  std::string Locale() override { return platform::Locale(); }
  std::string Model() override { return platform::DeviceModel(); }

  bool IsOnline() override {
    // The platform is asked about once a second at most, and the last answer serves in between.
    // nextNetworkCheck_ starts at the clock's epoch, which makes the first call ask.
    if (Clock::now() >= nextNetworkCheck_) {
      online_ = platform::HasNetwork();
      nextNetworkCheck_ = Clock::now() + kNetworkCheckInterval;
    }
    return online_;
  }

  std::future<WebResponse> Fetch(const std::string& url) override {
    // The task holds copies of the address and the token, not this, so it does not depend on the
    // backend staying alive. A future from std::async waits for its task when its last owner lets
    // go, and the stop request is there to shorten that wait.
    return std::async(std::launch::async, [url, stop = stop_.get_token()] {
      auto [body, error] = platform::HttpGet(url, {}, stop);
      return WebResponse{std::move(body), std::move(error)};
    });
  }

  std::future<std::optional<int>> Ping(const std::string& address) override {
    return std::async(std::launch::async, [address]() -> std::optional<int> {
      // No stop token goes in here; the 3s limit is what bounds the wait.
      const auto time = platform::Ping(address, kNameServerPort, kPingLimit);
      if (!time) return std::nullopt;
      return static_cast<int>(time->count());
    });
  }

 private:
  std::stop_source stop_;
  Clock::time_point nextNetworkCheck_;
  bool online_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeRealBackend() { return std::make_unique<RealBackend>(); }

}  // namespace kk::device
