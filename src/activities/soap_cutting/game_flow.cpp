#include "activities/soap_cutting/game_flow.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "activities/soap_cutting/rewards.h"
#include "activities/soap_cutting/shop.h"
#include "engine/core/routine.h"
#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/render/bitmap.h"
#include "engine/storage/data_files.h"
#include "engine/storage/store.h"
#include "engine/ui/box.h"
#include "shell/links.h"
#include "shell/shell.h"

namespace kk::soap_cutting {

int ReadStoredInt(std::string_view key, int fallback, int lowest, int highest) {
  if (!store::Has(key)) return fallback;
  const int missing = lowest - 1;
  const int value =
      lowest > std::numeric_limits<int>::min() ? store::GetInt(key, missing) : store::GetInt(key);
  if (value < lowest || value > highest) {
    LogWarning("Ignoring what is stored under \"{}\"; using {}", key, fallback);
    return fallback;
  }
  return value;
}

float ReadStoredFloat(std::string_view key, float fallback, float lowest, float highest) {
  if (!store::Has(key)) return fallback;
  const float value = store::GetFloat(key, std::nanf(""));
  if (!std::isfinite(value) || value < lowest || value > highest) {
    LogWarning("Ignoring what is stored under \"{}\"; using {}", key, fallback);
    return fallback;
  }
  return value;
}

void MyUtils::EnableCG(ui::Group& group) {
  group.SetAlpha(1);
  group.interactable = true;
  group.blocksTouches = true;
}

void MyUtils::DisableCG(ui::Group& group) {
  group.SetAlpha(0);
  group.interactable = false;
  group.blocksTouches = false;
}

void MyUtils::HideAllCGs(const std::vector<Ref<ui::Group>>& groups,
                         const std::vector<Ref<ui::Group>>& toShow) {
  for (const Ref<ui::Group>& group : groups) {
    if (!group) continue;
    if (std::ranges::find(toShow, group) != toShow.end()) {
      EnableCG(*group);
    } else {
      DisableCG(*group);
    }
  }
}

std::string MyUtils::FormatAmountString(int amount) {
  if (amount < 1000) return std::to_string(amount);
  if (amount > 999999) return {};
  return fmt::format("{} {:03}", amount / 1000, amount % 1000);
}

Ref<Node> MyUtils::GetClosestTransformInArray(Vec3 source, const std::vector<Ref<Node>>& transforms,
                                              float limitDistance) {
  Ref<Node> closest;
  float nearest = limitDistance;
  for (const Ref<Node>& transform : transforms) {
    if (!transform) continue;
    const float distance = glm::distance(source, transform->position());
    if (distance < nearest) {
      nearest = distance;
      closest = transform;
    }
  }
  return closest;
}

int MyUtils::GetClosestVectorIndexInArray(Vec3 source, const std::vector<Vec3>& points, float limitDistance) {
  int closest = -1;
  float nearest = limitDistance;
  for (int i = 0; i < std::ssize(points); ++i) {
    const float distance = glm::distance(source, points[i]);
    if (distance < nearest) {
      nearest = distance;
      closest = i;
    }
  }
  return closest;
}

std::vector<Ref<Node>> MyUtils::ColliderToTransformArray(const std::vector<Ref<Collider>>& colliders) {
  std::vector<Ref<Node>> transforms;
  for (const Ref<Collider>& collider : colliders) {
    if (collider) transforms.emplace_back(collider->node());
  }
  return transforms;
}

Ref<Node> MyUtils::GetRandomGameobjectFromArray(const std::vector<Ref<Node>>& objects) {
  return objects.empty() ? Ref<Node>() : rng::Pick(objects);
}

float MyUtils::GetScreenRatio() {
  const IVec2 display = screen::DisplaySize();
  return display.y > 0 ? static_cast<float>(display.x) / static_cast<float>(display.y) : 0.f;
}

std::optional<Texture> MyUtils::LoadTexture(std::string_view path) {
  const std::optional<std::string> bytes = files::Read(path);
  if (!bytes) {
    Log("File does not exist {}", path);
    return std::nullopt;
  }
  std::optional<Bitmap> pixels = Bitmap::Decode(*bytes);
  if (!pixels) {
    LogWarning("{} is not a picture", path);
    return std::nullopt;
  }
  const std::string_view file = path.substr(path.find_last_of('/') + 1);
  return Texture(*std::move(pixels), std::string(file.substr(0, file.find_last_of('.'))));
}

void MyUtils::RateIos(std::string_view gameId) {
  if (gameId.empty() || !std::ranges::all_of(gameId, [](unsigned char c) { return std::isdigit(c); })) {
    return LogWarning("Not an app id: {}", gameId);
  }
  device::OpenLink(shell::links::kOtherStoreApp + std::string(gameId));
}

// The controller.

void GameControllerSoap::OnCreate() {
  // A visit that began while a new bar was settling must not inherit a held knife.
  stop = true;
  gameState = GameState::MENU;
  LEVEL = ReadStoredInt("LEVEL", 0, 0, 1'000'000);
  COINS = ReadStoredInt("COINS", 0, 0, 1'000'000'000);
  UpdateLevelText();
  UpdateCoins();
}

void GameControllerSoap::UpdateCoins() {
  if (coinsText) coinsText->SetText(MyUtils::FormatAmountString(COINS));
  store::SetInt("COINS", COINS);
}

void GameControllerSoap::UpdateLevelText() {
  if (levelText) levelText->SetText(fmt::format("Level {}", LEVEL + 1));
}

void GameControllerSoap::SetMenu() {
  if (std::exchange(first_, false) && soapManager) soapManager->SpawnSoap(LEVEL);
  SetGame();
}

void GameControllerSoap::SetGame() { gameState = GameState::GAME; }

void GameControllerSoap::ShowGamePanel() {
  MyUtils::HideAllCGs(canvases, {GAME});
  SetMenu();
}

void GameControllerSoap::Settings() {
  if (!settingsParent) return;
  if (settingsParent->activeSelf()) {
    HideSettings();
  } else {
    ShowSettings();
  }
}

void GameControllerSoap::ShowSettings() {
  if (settingsParent) settingsParent->SetActive(true);
}

void GameControllerSoap::HideSettings() {
  if (settingsParent) settingsParent->SetActive(false);
}

void GameControllerSoap::SetShop() {
  MyUtils::HideAllCGs(canvases);
  if (shopManager) shopManager->node().SetActive(true);
}

void GameControllerSoap::SetGameover() {
  MyUtils::HideAllCGs(canvases, {GAMEOVER});
  gameState = GameState::GAMEOVER;
}

void GameControllerSoap::CheckForLevelComplete() {
  if (gameState != GameState::GAME) return;
  SetLevelComplete();
  if (levelCompleteSound) levelCompleteSound->Play();
  Log("Level Complete");
  if (confettiBurstParticles) confettiBurstParticles->PlayAt(Vec3(0, -5, 0));
}

void GameControllerSoap::PlayStarParticles() {
  if (starParticles && starImage)
    starParticles->PlayControlledParticles(0, 0, 0, starImage->box(), false, false, false);
}

void GameControllerSoap::SetLevelComplete() {
  gameState = GameState::LEVELCOMPLETE;
  if (levelCompleteParticles) levelCompleteParticles->Play();
  // Kept at once, so that leaving during the celebration keeps the level.
  store::SetInt("LEVEL", LEVEL + 1);
  Start(&GameControllerSoap::LevelEnd);
}

Routine GameControllerSoap::LevelEnd() {
  const int finished = LEVEL;
  co_await Wait(2s);
  LEVEL = finished + 1;
  store::SetInt("LEVEL", LEVEL);
  levelEnded();
  co_await Wait(2s);
  UpdateLevelText();
  stop = false;
  shell::CountRound(2);
  SetNextLevel();
}

void GameControllerSoap::SetNextLevel() {
  Log("CheckInternetConnectivity");
  shell::CheckConnection();
  Start(&GameControllerSoap::ReleaseKnifeSoon);
  if (backgroundManager) backgroundManager->SetRandomGradient();
  if (soapManager) soapManager->SpawnSoap(LEVEL);
  SetMenu();
}

Routine GameControllerSoap::ReleaseKnifeSoon() {
  co_await Wait(0.1s);
  stop = true;
}

void GameControllerSoap::ShowPresentStuff() {
  MyUtils::HideAllCGs(canvases);
  if (lastPresentStuff_) lastPresentStuff_->Destroy();
  if (!present) return;
  lastPresentStuff_ = Spawn(present);
  if (const Ref<PresentAnimator> animator = lastPresentStuff_->GetInChildren<PresentAnimator>()) {
    animator->OpeningHandler.push_back([self = Ref<GameControllerSoap>(*this)] {
      if (self) self->PlayControlledCoins();
    });
  }
}

void GameControllerSoap::PlayControlledCoins() { Start(&GameControllerSoap::CoinsAfterOpening); }

Routine GameControllerSoap::CoinsAfterOpening() {
  co_await Wait(1.5s);
  if (controlledCoins && starImage) {
    controlledCoins->PlayControlledParticles(screen::kWidth / 2, screen::Height() / 2, 0, starImage->box(),
                                             false, false, false);
  }
}

void GameControllerSoap::HidePresentStuff() {
  if (lastPresentStuff_) lastPresentStuff_->Destroy();
  lastPresentStuff_ = nullptr;
  SetNextLevel1();
}

void GameControllerSoap::SetNextLevel1() {
  Log("CheckInternetConnectivity");
  shell::CheckConnection();
  if (LEVELCOMPLETE) {
    if (const Ref<Animator> animator = LEVELCOMPLETE->node().Get<Animator>()) animator->Play("Idle");
  }
  if (backgroundManager) backgroundManager->SetRandomGradient();
  if (soapManager) soapManager->SpawnSoap(LEVEL);
  ShowGamePanel();
}

// The bar.

void SoapManager::SpawnSoap(int soapIndex) {
  std::vector<Ref<Node>> old;
  for (Node& child : node().children()) old.emplace_back(child);
  for (const Ref<Node>& child : old) {
    child->SetParent(nullptr);
    child->Destroy();
  }
  if (soaps.empty()) return;
  if (soapIndex >= static_cast<int>(soaps.size()) || soapIndex < 0) soapIndex = rng::Index(soaps);
  Spawn(soaps[static_cast<size_t>(soapIndex)], Vec3(0), kNoRotation, node());
}

Ref<Node> SoapManager::current() const {
  return node().childCount() > 0 ? Ref<Node>(node().child(0)) : nullptr;
}

void SoapManager::SetLevelComplete() {
  if (gameController) gameController->SetLevelComplete();
  if (itemFoundSound) itemFoundSound->Play();
}

// The backdrop.

void CustomGradient::SetColors(SpriteRenderer& top, SpriteRenderer& bottom) const {
  top.SetColor(topColor);
  bottom.SetColor(botColor);
}

void BackgroundManager::SetRandomGradient() {
  if (gradients.empty() || !top || !bottom) return;
  gradients[static_cast<size_t>(rng::Index(gradients))].SetColors(*top, *bottom);
}

// Sound.

void SoundsButton::OnCreate() { state = ReadStoredInt("SOUNDS", 0, 0, 1) == 0; }

void SoundsButton::OnStart() {
  if (state) {
    TurnSoundOn();
  } else {
    TurnSoundOff();
  }
  if (shell::SoundControllerNew::instance) {
    shell::SoundControllerNew::instance->switched.Add(*this, &SoundsButton::Follow);
  }
}

void SoundsButton::Follow(bool on) {
  if (following_ || on == state) return;
  SwitchSoundState();
}

void SoundsButton::SetSounds(bool on) const {
  if (!soundsParent) return;
  for (Node& child : soundsParent->children()) {
    if (const Ref<AudioSource> source = child.Get<AudioSource>()) source->SetVolume(on ? 1.f : 0.f);
  }
}

void SoundsButton::TurnSoundOn() {
  SetSounds(true);
  state = true;
  if (image) image->SetSprite(soundOnSprite);
  following_ = true;
  if (const auto& sound = shell::SoundControllerNew::instance; sound && !shell::SoundOn())
    sound->EnableSound();
  following_ = false;
}

void SoundsButton::TurnSoundOff() {
  SetSounds(false);
  state = false;
  if (image) image->SetSprite(soundOffSprite);
  following_ = true;
  if (const auto& sound = shell::SoundControllerNew::instance; sound && shell::SoundOn())
    sound->DisableSound();
  following_ = false;
}

void SoundsButton::SwitchSoundState() {
  if (state) {
    TurnSoundOff();
  } else {
    TurnSoundOn();
  }
  SaveState();
}

void SoundsButton::SaveState() const { store::SetInt("SOUNDS", state ? 0 : 1); }

// Bobbing.

void SinMove::OnStart() { initialPos_ = ui::Box::Of(node()).anchoredPosition(); }

void SinMove::OnFrame() {
  const float t = static_cast<float>(timing::Now());
  ui::Box::Of(node()).SetAnchoredPosition(
      initialPos_ + magnitude * std::sin(frequency * t + offset * float(node().siblingIndex())));
}

}  // namespace kk::soap_cutting
