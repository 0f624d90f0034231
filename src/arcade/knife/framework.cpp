/*
 * Keeps flags, numbers and times in the store under text keys, and runs delayed calls and scene
 * changes on engine routines. A time passes through SetActionTime to SetDouble and is stored as
 * text; IsActionAvailable reads it back against the clock. ScreenFader relies on Timer::Schedule
 * to act when a fade ends, and on the static leftDark_ to tell the next scene's fader that the
 * screen is dark. The currency uses the same store and announces its changes by events.
 */
#include "arcade/knife/framework.h"

#include <charconv>

#include "engine/core/calendar.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "shell/links.h"

namespace kk::knife {
namespace {

std::string TimeKey(std::string_view action) { return std::string(action) + "_time"; }

double Parse(const std::string& text) {
  double value = 0;
  // Text after the number is ignored, so "12abc" gives 12; a number out of range gives 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

}  // namespace

void CUtils::SetBool(std::string_view key, bool value) { store::SetInt(key, value ? 1 : 0); }

bool CUtils::GetBool(std::string_view key, bool defaultValue) {
  return store::GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::string CUtils::DoubleToString(double target) { return fmt::format("{}", target); }

double CUtils::StringToDouble(std::string_view target) { return Parse(std::string(target)); }

void CUtils::SetDouble(std::string_view key, double value) { store::SetString(key, DoubleToString(value)); }

double CUtils::GetDouble(std::string_view key, double defaultValue) {
  return StringToDouble(store::GetString(key, DoubleToString(defaultValue)));
}

// Local time moves with the zone: taking the device two hours east makes a stored action look 7200
// s older.
double CUtils::GetCurrentTime() {
  const auto sinceEpoch = calendar::LocalNow().time_since_epoch();
  return std::chrono::duration<double>(sinceEpoch).count();
}

void CUtils::SetActionTime(std::string_view action) { SetActionTime(action, GetCurrentTime()); }

void CUtils::SetActionTime(std::string_view action, double time) { SetDouble(TimeKey(action), time); }

double CUtils::GetActionTime(std::string_view action) { return GetDouble(TimeKey(action)); }

double CUtils::GetActionDeltaTime(std::string_view action) {
  const double then = GetActionTime(action);
  return then == 0 ? 0 : GetCurrentTime() - then;
}

bool CUtils::IsActionAvailable(std::string_view action, int time, bool availableFirstTime) {
  if (store::Has(TimeKey(action))) {
    // The cast drops the fraction, so 119.9 s do not satisfy 120. After the clock is set back the
    // difference can be negative, and the action stays unavailable until the clock catches up.
    return static_cast<long long>(GetCurrentTime() - GetActionTime(action)) >= time;
  }
  // Nothing is marked here, so the answer stays true until a caller uses SetActionTime.
  if (availableFirstTime) return true;
  SetActionTime(action);
  return false;
}

void CUtils::ShowInterstitialAd() {
  const int period = GameConfig::instance ? GameConfig::instance->adPeriod : 0;
  (void)IsActionAvailable("show_ads", period, true);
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

void CUtils::SetRateGame() { SetBool("rate_game", true); }

bool CUtils::IsGameRated() { return GetBool("rate_game"); }

void CUtils::LikeFacebookPage(std::string_view faceID) {
  device::OpenLink(fmt::format("fb://page/{}", faceID));
  SetLikeFbPage(faceID);
}

void CUtils::SetLikeFbPage(std::string_view id) { SetBool(fmt::format("like_page_{}", id), true); }

bool CUtils::IsLikedFbPage(std::string_view id) { return GetBool(fmt::format("like_page_{}", id)); }

void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
  if (useScreenFader && ScreenFader::instance) {
    ScreenFader::instance->GotoScene(sceneIndex);
  } else {
    scenes::Load(sceneIndex);
  }
}

void CUtils::ReloadScene(bool useScreenFader) { LoadScene(scenes::Active().buildIndex(), useScreenFader); }

void Timer::Schedule(Component& behaviour, Seconds delay, Task task) {
  Timer::behaviour = behaviour;
  // A routine, so that switching the object off ends the wait as well.
  behaviour.Start([delay, task = std::move(task)]() -> Routine {
    co_await Wait(delay);
    task();
  });
}

// The fader.

void ScreenFader::OnAttach() {
  // The pose sets the cover's alpha to |alpha - t|: at t = 0.25, shade(0) gives 0.25 and darkens,
  // while shade(1) gives 0.75 and lightens.
  const auto shade = [](float alpha) {
    return [alpha](Node& node, float t) {
      const Ref<ScreenFader> fader = node.Get<ScreenFader>();
      if (fader && fader->image) fader->image->SetColor(fader->image->color().WithAlpha(std::abs(alpha - t)));
    };
  };
  anim_ = node().With<Animator>();
  anim_->State({.name = "Idle"})
      .State({.name = kOutState, .duration = kFadeTime, .pose = shade(0)})
      .State({.name = "ScreenFader_In", .duration = kFadeTime, .next = "Idle", .pose = shade(1)})
      .OnTrigger("fade_out", kOutState)
      .OnTrigger("fade_in", "ScreenFader_In", kOutState);
}

void ScreenFader::OnCreate() {
  instance = this;
  // When the last scene left the screen dark, this fader starts covered at the end of the out
  // state, which is the state OnSceneLoaded looks for before it fades in.
  image->node().SetActive(leftDark_);
  if (leftDark_) anim_->Play(kOutState, 1);
}

void ScreenFader::OnEnable() { scenes::Loaded().Add(*this, &ScreenFader::OnSceneLoaded); }

void ScreenFader::OnDisable() { scenes::Loaded().Remove(*this); }

void ScreenFader::OnSceneLoaded() {
  if (anim_->IsIn(kOutState)) FadeIn();
}

// Sets leftDark_ before the callback can load a scene, since that scene's fader reads it in
// OnCreate. The wait equals the out state's duration, so onComplete comes when the screen is dark;
// it never runs if this object is switched off first.
void ScreenFader::FadeOut(std::function<void()> onComplete) {
  leftDark_ = true;
  anim_->SetTrigger("fade_out");
  image->node().SetActive(true);
  Timer::Schedule(*this, kFadeTime, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
  leftDark_ = false;
  anim_->SetTrigger("fade_in");
  Timer::Schedule(*this, kFadeTime, [this, onComplete = std::move(onComplete)] {
    image->node().SetActive(false);
    if (onComplete) onComplete();
  });
}

void ScreenFader::GotoScene(int sceneIndex) {
  // False here, because LoadScene with the fader would call GotoScene again without end.
  FadeOut([sceneIndex] { CUtils::LoadScene(sceneIndex, false); });
}

void ScreenFader::GotoScene(std::string_view sceneName) {
  // The name is copied, as the view's text may be gone when the fade ends.
  FadeOut([name = std::string(sceneName)] { scenes::Load(name); });
}

// The start-up object and the controllers.

void GameMaster::OnCreate() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    node().Destroy();
  }
}

void BaseController::OnCreate() {
  if (!GameMaster::instance && gameMaster) Spawn(gameMaster);
}

void BaseController::OnStart() {
  if (JobWorker::instance && !JobWorker::instance->onEnterScene.empty()) {
    JobWorker::instance->onEnterScene(sceneName);
  }
}

void BaseController::OnPause(bool paused) {
  Log("On Application Pause");
  if (!paused) After(0.5s, [] { CUtils::ShowInterstitialAd(); });
}

Routine BaseController::SavePrefs() {
  while (true) {
    co_await Wait(5s);
    store::Save();
  }
}

// The currency.

int CurrencyController::GetBalance() { return store::GetInt("ruby", 10); }

// Raises no event; CreditBalance and DebitBalance do so once the new balance is saved, so their
// listeners can read it with GetBalance.
void CurrencyController::SetBalance(int value) {
  store::SetInt("ruby", value);
  store::Save();
}

void CurrencyController::CreditBalance(int value) {
  SetBalance(GetBalance() + value);
  onBalanceChanged();
  onBallanceIncreased(value);
}

bool CurrencyController::DebitBalance(int value) {
  // The whole balance may be spent: with 10 held, a debit of 10 leaves 0 and one of 11 is refused.
  if (GetBalance() < value) return false;
  SetBalance(GetBalance() - value);
  onBalanceChanged();
  return true;
}

// Helpers.

MSExtentionMethos::WorldRect MSExtentionMethos::getWorldRect(const ui::Box& transform) {
  const Vec3 scale = transform.node().worldScale();
  const Vec3 position = transform.node().position();
  const Vec2 size = transform.size() * Vec2(scale.x, scale.y);
  const Vec2 pivot = transform.pivot();
  // Positions count up from the bottom, the result down from the top. On a screen 1000 high, a box
  // at y 300, 200 high with pivot 0.5, has its top edge at 400, so its y is 600.
  return {position.x - size.x * pivot.x, (screen::Height() - position.y) - size.y * (1 - pivot.y), size.x,
          size.y};
}

std::string MSExtentionMethos::ToOrdinal(int value) {
  const int lastTwo = std::abs(value) % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return "th";
  switch (std::abs(value) % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::string MSExtentionMethos::WrapText(std::string_view sentence, int columnWidth) {
  std::string wrapped;
  std::string line;
  std::size_t start = 0;
  while (start <= sentence.size()) {
    std::size_t end = sentence.find(' ', start);
    if (end == std::string_view::npos) end = sentence.size();
    const std::string_view word = sentence.substr(start, end - start);
    start = end + 1;
    // The space kept after each word counts once another word follows: at width 5, "aa bb cc"
    // becomes "aa bb " and "cc ". An empty line takes its word whatever the length, so a long word
    // cannot stall the loop.
    if (!line.empty() && static_cast<int>(line.size() + word.size()) > columnWidth) {
      wrapped += line + "\n";
      line.clear();
    }
    line += std::string(word) + " ";
  }
  if (!line.empty()) wrapped += line;
  return wrapped;
}

Bitmap& MSExtentionMethos::AlphaBlend(std::vector<Bitmap>& aBottom) {
  // The list must hold at least one picture. Pictures of different sizes are matched at pixel (0,
  // 0), and pixels outside the overlap stay as they were.
  Bitmap& bottom = aBottom.front();
  for (std::size_t layer = 1; layer < aBottom.size(); ++layer) {
    const Bitmap& top = aBottom[layer];
    for (int y = 0; y < std::min(bottom.height(), top.height()); ++y) {
      for (int x = 0; x < std::min(bottom.width(), top.width()); ++x) {
        const Color over = ToColor(top.At(x, y));
        const Color under = ToColor(bottom.At(x, y));
        // Colours are weighted by their alpha, then divided by the joint alpha. Two layers at 0.5
        // give 0.75, of which the upper supplies 0.5 / 0.75, or two thirds. Where both are clear,
        // mix returns 0 instead of dividing by zero.
        const float alpha = over.a + under.a * (1 - over.a);
        const auto mix = [&](float a, float b) {
          return alpha > 0 ? (a * over.a + b * under.a * (1 - over.a)) / alpha : 0;
        };
        bottom.At(x, y) = ToRgba8({mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), alpha});
      }
    }
  }
  return bottom;
}

}  // namespace kk::knife
