#include "arcade/knife/framework.h"

#include <charconv>

#include "engine/core/calendar.h"
#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "shell/links.h"

namespace kk::knife {
namespace {

std::string TimeKey(std::string_view action) { return std::string(action) + "_time"; }

double Parse(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

}  // namespace

void CUtils::SetBool(std::string_view key, bool value) { store::SetInt(key, value ? 1 : 0); }

bool CUtils::GetBool(std::string_view key, bool defaultValue) {
  return store::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void CUtils::SetDouble(std::string_view key, double value) {
  store::SetString(key, fmt::format("{}", value));
}

double CUtils::GetDouble(std::string_view key, double defaultValue) {
  return Parse(store::GetString(key, fmt::format("{}", defaultValue)));
}

double CUtils::GetCurrentTime() {
  const auto sinceEpoch = calendar::LocalNow().time_since_epoch();
  return std::chrono::duration<double>(sinceEpoch).count();
}

void CUtils::SetActionTime(std::string_view action) { SetActionTime(action, GetCurrentTime()); }

void CUtils::SetActionTime(std::string_view action, double time) { SetDouble(TimeKey(action), time); }

double CUtils::GetActionTime(std::string_view action) { return GetDouble(TimeKey(action)); }

bool CUtils::IsActionAvailable(std::string_view action, int time, bool availableFirstTime) {
  if (store::Has(TimeKey(action))) {
    return static_cast<long long>(GetCurrentTime() - GetActionTime(action)) >= time;
  }
  if (availableFirstTime) return true;
  SetActionTime(action);
  return false;
}

void CUtils::OpenStore() {
  if (GameConfig::instance && !GameConfig::instance->androidPackageID.empty()) {
    OpenStore(GameConfig::instance->androidPackageID);
  } else {
    device::OpenLink(shell::links::StoreListing());
  }
}

void CUtils::OpenStore(std::string_view id) {
  const std::string page = GameConfig::instance ? GameConfig::instance->storeAppPage : kStoreAppPage;
  device::OpenLink(page + std::string(id));
}

void Timer::Schedule(Component& behaviour, Seconds delay, Task task) {
  behaviour.After(delay, [task = std::move(task)] { task(); });
}

void ScreenFader::OnCreate() { instance = this; }

void ScreenFader::OnStart() {
  image->node().SetActive(leftDark_);
  if (!leftDark_) return;
  image->SetColor(image->color().WithAlpha(1));
  FadeIn();
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
  leftDark_ = true;
  image->node().SetActive(true);
  image->SetColor(image->color().WithAlpha(0));
  tween::Fade(image, 1, kFadeTime).Ease(Ease::Linear);
  Timer::Schedule(*this, kFadeTime, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
  leftDark_ = false;
  tween::Fade(image, 0, kFadeTime).Ease(Ease::Linear);
  Timer::Schedule(*this, kFadeTime, [this, onComplete = std::move(onComplete)] {
    image->node().SetActive(false);
    if (onComplete) onComplete();
  });
}

void ScreenFader::GotoScene(std::string_view sceneName) {
  FadeOut([name = std::string(sceneName)] { scenes::Load(name); });
}

}  // namespace kk::knife
