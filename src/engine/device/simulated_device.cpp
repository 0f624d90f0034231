/*
 * Answers device requests from one SimulatedDevice, which tests change through Simulated(). Fetch
 * and Ping read it at the moment of the request and return a future that is already ready, so
 * later changes do not alter that answer.
 */
#include "engine/device/simulated_device.h"

#include "engine/core/per_run.h"
#include "engine/device/detail/backend.h"

namespace kk::device {
namespace {

SimulatedDevice& simulated = PerRun<SimulatedDevice>();

// The value lives in the state that promise and future share, so it survives the end of the local
// promise.
template <class T>
std::future<T> Ready(T answer) {
  std::promise<T> promise;
  promise.set_value(std::move(answer));
  return promise.get_future();
}

class SimulatedBackend final : public Backend {
 public:
  std::string Locale() override { return simulated.locale; }
  std::string Model() override { return simulated.model; }
  bool IsOnline() override { return simulated.online; }

  std::future<WebResponse> Fetch(const std::string& url) override {
    // Being offline comes first, so even a known page fails then.
    if (!simulated.online) return Ready(WebResponse{.error = "there is no network"});
    const auto page = simulated.pages.find(url);
    if (page == simulated.pages.end()) return Ready(WebResponse{.error = "not found"});
    // A page with an empty body still succeeds, since ok() looks only at the error.
    return Ready(WebResponse{.body = page->second});
  }

  std::future<std::optional<int>> Ping(const std::string&) override {
    return Ready(simulated.online ? simulated.pingMilliseconds : std::nullopt);
  }
};

}  // namespace

SimulatedDevice& Simulated() { return simulated; }

std::unique_ptr<Backend> MakeSimulatedBackend() { return std::make_unique<SimulatedBackend>(); }

}  // namespace kk::device
