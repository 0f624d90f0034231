/*
 * Runs one board from the first tap to the win. OnFrame finds the tube under a press, and
 * OnClickHolder lifts it, lowers it or starts a pour, which ends in CheckAndGameOver and then
 * PourFinished. busy_ lists the tubes of running pours, which taps leave alone, while
 * transferring_ counts the pours not yet reported as landed, and a win waits until it is zero. The
 * last entry of undoData.levels stands for the present board, so undo goes back to the one before
 * it.
 */
#include "puzzles/water_sort/board.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/pick.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/entry.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/sound.h"
#include "shell/shell.h"

namespace kk::water_sort {
namespace {

constexpr Seconds kCelebration = 2s;

std::string SkinKey(int skin) { return fmt::format("Bottle{}", skin); }

/// A power-up's count on its badge, or its offer of an ad once none is left.
void ShowCount(const Ref<ui::Text>& text, const Ref<Node>& rewardIcon, int count) {
  if (text) {
    text->node().parent()->SetActive(count > 0);
    if (count > 0) text->SetText(count);
  }
  if (rewardIcon) rewardIcon->SetActive(count <= 0);
}

}  // namespace

void LevelManager::OnCreate() {
  Instance = *this;
  // Whatever a menu handed over, the stored progress decides.
  vemmick::GameManager::loadGameData = LevelSetting();
  mode = vemmick::GameManager::loadGameData.mode;
  level = vemmick::GameManager::loadGameData.level;
  LoadLevel();
  CurrentState = State::Playing;
}

void LevelManager::OnStart() {
  if (CoinsManager::instance) CoinsManager::instance->ShowGameplayCoins();
  for (int skin = 0; skin < kSkinCount; ++skin) {
    if (store::GetInt(SkinKey(skin)) == 0) dummyArray.push_back(skin);
  }
  store::SetInt("Bottle0", 1);
  store::SetInt("Theme0", 1);
  // The first skin is owned from now on, so it is never the one to claim.
  std::erase(dummyArray, 0);
  if (undoButton) undoButton->Interactable(false);
  shell::GameFirebaseEvent::WsLevelStart(StoredProgress() + 1);
}

// OnClickHolder ignores taps while this flag is set, and the flag does not belong to this
// component, so one left set would deaden the next board.
void LevelManager::OnDestroy() { GameUIActive::IsUIActive = false; }

rules::Columns LevelManager::Columns() const {
  rules::Columns columns;
  for (const Ref<Holder>& holder : _holders) columns.push_back(holder->Units());
  return columns;
}

void LevelManager::OnFrame() {
  if (CurrentState != State::Playing) return;
  if (undoButton) undoButton->Interactable(undoData.levels.size() > 1 && !pouring() && !gameWon_);
  if (!input::PointerDown() || shell::IsPointerOverUIObject()) return;
  const Hit hit = Pick(input::PointerPosition());
  if (!hit) return;
  if (const Ref<Holder> holder = hit.node->GetInParents<Holder>()) OnClickHolder(holder);
}

bool LevelManager::Busy(const Holder& tube) const {
  return std::ranges::any_of(busy_, [&](const Ref<Holder>& busy) { return busy.get() == &tube; });
}

Ref<Holder> LevelManager::Lifted() const {
  for (const Ref<Holder>& holder : _holders) {
    if (holder->IsPending) return holder;
  }
  return {};
}

void LevelManager::OnClickHolder(Ref<Holder> tube) {
  if (!tube || GameUIActive::IsUIActive || CurrentState != State::Playing) return;
  Log("holder count {}", _holders.size());
  // A tube in the middle of a pour keeps its liquid to itself until the pour is over.
  if (Busy(*tube)) return;
  const Ref<Holder> lifted = Lifted();
  if (lifted && lifted != tube) {
    const rules::Column from = lifted->Units();
    const rules::Column to = tube->Units();
    if (!rules::CanPour(from, to)) {
      // An empty tube has nothing to lift, so the lifted one stays up. Where no pour fits between
      // two filled tubes, the lift passes to the tapped one.
      if (to.empty()) return;
      lifted->ClearPending();
      tube->StartPending();
      return;
    }
    tube->HideHint();
    tubeTapped();
    // Both tubes are marked and the pour is counted before poured() and the routine, so a listener
    // already finds pouring() true and the callback has a count to take down.
    busy_.push_back(lifted);
    busy_.push_back(tube);
    ++transferring_;
    poured();
    // The pour moves the lifted tube, so it runs there, and finds the board again by a Ref.
    lifted->Start([board = Ref<LevelManager>(*this), lifted, tube]() -> Routine {
      // The callback takes the pour off transferring_ and looks for a win, while PourFinished
      // waits for the whole routine. A win is therefore found while both tubes are still in busy_,
      // and the last snapshot comes after it.
      co_await lifted->MoveAndTransferLiquid(tube, [board] {
        --board->transferring_;
        board->CheckAndGameOver();
      });
      board->PourFinished(lifted, tube);
    });
    return;
  }
  if (tube->Units().empty()) return;
  tube->HideHint();
  tubeTapped();
  if (tube->IsPending) {
    tube->ClearPending();
  } else {
    Sounds::Play(Sound::SelectTube);
    tube->StartPending();
  }
}

void LevelManager::PourFinished(Ref<Holder> source, Ref<Holder> target) {
  std::erase(busy_, source);
  std::erase(busy_, target);
  // The snapshot is taken after the pour, not before it, which is why undo restores the last entry
  // but one.
  SaveFirstHoldersInUndoData();
  if (undoButton) undoButton->Interactable(!gameWon_);
  if (!target) return;
  const rules::Column units = target->Units();
  if (std::ssize(units) == kCapacity && rules::TopRun(units) == kCapacity && CurrentState != State::Over) {
    Log("Bottle Completed : True");
    // It stays out of play until the next frame gives the touch back, by which time the sparkle has begun.
    if (const Ref<Collider> touch = target->node().GetInChildren<Collider>()) touch->SetEnabled(false);
    if (singleCompleteParticle)
      Spawn(singleCompleteParticle, target->node().TransformPoint(Vec3(0, 2.4f, 0)), particleParent);
    Sounds::Play(Sound::TubeComplete);
    tubeCompleted();
  }
}

void LevelManager::CheckAndGameOver() {
  // With two pours running, the first to land leaves transferring_ at 1 and returns here; the
  // second brings it to 0 and tests the board.
  if (gameWon_ || transferring_ > 0 || !rules::IsWon(Columns())) return;
  // Once a board: taps during the celebration must not win again.
  gameWon_ = true;
  Log("LevelCompleted");
  ResetMap_IfNewBottleAdded();
  won();
  CheckFreeBottleAvailabeOrNot();
  if (particles) particles->SetActive(true);
  // CurrentState stays Playing for these two seconds, so tubes still answer taps; gameWon_ is what
  // holds back undo and the extra tube.
  After(kCelebration, &LevelManager::OverTheGame);
}

void LevelManager::OverTheGame() {
  Sounds::Play(Sound::LevelComplete);
  for (const Ref<Node>& part : {gameplayPanel, tubeParent, particleParent}) {
    if (part) part->SetActive(false);
  }
  if (levelComplete && !levelComplete->Showing()) {
    levelComplete->node().MoveToLast();
    levelComplete->Show(true, {});
  }
  CurrentState = State::Over;
  if (CoinsManager::instance) {
    CoinsManager::instance->OnLevelComplete();
    CoinsManager::instance->ShowLevelCompleteCoins();
  }
  over();
}

// Up to six tubes stand in one row, more in two, centred on this node and lowered by one unit.
// With d = 1.55, five tubes need max(6.2, 7.75) = 7.75 of width and, for a node at x = 0, stand
// from -3.1 to 3.1. A count of 0 gives no slots.
std::vector<Vec2> LevelManager::PositionsForHolders(int count, float& expectWidth) {
  const float d = _minXDistanceBetweenHolders;
  const Vec2 origin(node().position());
  const Vec2 right{1, 0};
  const Vec2 up{0, 1};
  const float aspect = screen::Height() / screen::kWidth;
  std::vector<Vec2> slots;
  expectWidth = 4 * d;
  if (count <= 6) {
    expectWidth = std::max(expectWidth, d * count);
    const Vec2 first = origin - ((count - 1) / 2.f) * d * right - up;
    for (int i = 0; i < count; ++i) slots.push_back(first + float(i) * d * right);
    return slots;
  }
  // An odd tube goes to the top row: 7 makes 4 and 3. The width leaves one spacing beyond the top
  // row, here 5 * 1.55 = 7.75.
  const int top = (count + 1) / 2;
  const int lower = count - top;
  expectWidth = std::max(expectWidth, d * (top + 1));
  // The height that goes with this width on the present screen. The rows stand a sixth of it above
  // and below the middle, so a taller screen spreads them further apart.
  const float visible = expectWidth * aspect;
  const Vec2 topFirst = origin + (visible / 6) * up - ((top - 1) / 2.f) * d * right - up;
  Vec2 lowFirst = origin - (visible / 6) * up - ((lower - 1) / 2.f) * d * right - up;
  // The lower row sits a little higher on a full board, by the same amount at every layout, so that
  // undos and added tubes never walk it up into the top row.
  if (count >= 9) lowFirst += temp * up;
  Log("lowRowMinPoint {}", lowFirst);
  Log("topRowMinPoint {}", topFirst);
  for (int i = 0; i < top; ++i) slots.push_back(topFirst + float(i) * d * right);
  for (int i = 0; i < lower; ++i) slots.push_back(lowFirst + float(i) * d * right);
  return slots;
}

void LevelManager::FitCamera(float expectWidth) {
  if (_camera) _camera->SetOrthographic(expectWidth);
}

// Appends to _holders, so callers must spawn in slot order: snapshots, Columns and later layouts
// go by that index. The prefab needs a Holder on its root node.
Holder& LevelManager::SpawnHolder(Vec2 slot) {
  const int skin = StoredIndex("SelectedBottle", kSkinCount);
  Node& tube = Spawn(_holderPrefab(skin), Vec3(slot, 0), Parent);
  Holder& holder = *tube.Get<Holder>();
  _holders.push_back(holder);
  return holder;
}

// Slots are counted from level.map but used by the index of LiquidDataMap's result, which must
// therefore not be the longer. The snapshot taken at the end is the floor that undo cannot go
// below.
void LevelManager::LoadLevel() {
  float width = 0;
  const std::vector<Vec2> slots = PositionsForHolders(static_cast<int>(level.map.size()), width);
  FitCamera(width);
  const auto runs = level.LiquidDataMap();
  for (std::size_t i = 0; i < runs.size(); ++i) SpawnHolder(slots[i]).Init(runs[i]);
  SaveFirstHoldersInUndoData();
}

void LevelManager::ClearAllData() {
  for (const Ref<Holder>& holder : _holders) holder->node().SetActive(false);
  _holders.clear();
}

// Added columns are last in the map, so cutting the tail removes just those: 8 columns with 2
// added go back to 6. The cap keeps a count larger than the map from driving the size below zero.
void LevelManager::ResetMap_IfNewBottleAdded() {
  const int added = std::min<int>(newBottleAdded, level.map.size());
  level.map.resize(level.map.size() - added);
}

void LevelManager::AddNewBottle() {
  shell::GameFirebaseEvent::WsPowerUp("AddBottle");
  int& charges = SortingManager::Inventory().ExtraBottle;
  // A new layout would move the tubes of a running pour; the tube waits for it, at no cost.
  if (charges < 1 || pouring() || CurrentState != State::Playing || gameWon_) return;
  --charges;
  SortingManager::SaveGameData();
  ShowCount(newBottleAmountText, newBottleRewardIcon, charges);
  Sounds::Play(Sound::ButtonClick);
  if (StoredProgress() < 2) return;
  if (Parent) Parent->SetActive(false);
  ++newBottleAdded;
  level.map.push_back({});
  // Lay out by the tubes on the board, which after an undo may be fewer than the level's columns.
  float width = 0;
  const std::vector<Vec2> slots = PositionsForHolders(static_cast<int>(_holders.size()) + 1, width);
  FitCamera(width);
  // One more tube can reshape the board: from 6 to 7, tubes 0 to 3 take the top row, 4 and 5 the
  // lower, and the new one the last slot, at its right end.
  for (std::size_t i = 0; i < _holders.size(); ++i) {
    Holder& holder = *_holders[i];
    holder.node().SetPosition(Vec3(slots[i], 0));
    holder.Init({});
  }
  SpawnHolder(slots.back()).Init({});
  if (Parent) Parent->SetActive(true);
  if (tubeParent) tubeParent->SetActive(true);
}

// Runs after each finished pour as well as at the start. It reads the tubes, not level.map, so an
// added tube is included; the colour and the amount at one index make up one band.
void LevelManager::SaveFirstHoldersInUndoData() {
  Levels snapshot{.no = level.no};
  for (int i = 0; i < std::ssize(_holders); ++i) {
    const Holder& holder = *_holders[i];
    levelCol column;
    for (const Ref<Liquid>& liquid : holder.Liquids()) {
      Log("Holder Liquid count {} holder name {}", holder.Liquids().size(), i);
      column.colorValues.push_back(liquid->GroupId());
      column.liquidFillValue.push_back(liquid->Value());
    }
    snapshot.map.push_back(std::move(column));
  }
  undoData.levels.push_back(std::move(snapshot));
}

void LevelManager::OnClickUndo() {
  Sounds::Play(Sound::ButtonClick);
  shell::GameFirebaseEvent::WsPowerUp("Undo");
  // The tubes of a running pour are in use; undo waits, and costs nothing.
  if (undoData.levels.size() < 2 || pouring() || CurrentState != State::Playing || gameWon_) return;
  int& charges = SortingManager::Inventory().Undo;
  if (charges <= 0) {
    if (rewardButton) rewardButton->SetActive(true);
    return;
  }
  for (const Ref<Holder>& holder : _holders) holder->node().DestroyNow();
  _holders.clear();
  // Must come before pop_back. With three snapshots it rebuilds index 1, then index 2 is dropped,
  // and the last entry matches the board again.
  LoadUndoLevel();
  undoData.levels.pop_back();
  --charges;
  if (charges <= 0 && rewardButton) rewardButton->SetActive(true);
  if (undoAmountText) undoAmountText->SetText(charges);
  SortingManager::SaveGameData();
  undoCountChanged(charges);
}

// Needs at least two snapshots, since size() - 2 is unsigned and would wrap. `restored` refers
// into undoData.levels, so that list must not change until the loop ends.
void LevelManager::LoadUndoLevel() {
  const Levels& restored = undoData.levels[undoData.levels.size() - 2];
  // Laid out for the tubes that come back: a tube added since goes, and so does its column.
  const int count = static_cast<int>(restored.map.size());
  const int dropped = std::max(0, static_cast<int>(level.map.size()) - count);
  // Take five tubes, one added and then one pour: the map has 6 columns and the snapshot 5, so
  // dropped is 1, newBottleAdded returns to 0 and the map to 5. The cut at the win then spares the
  // level's own columns.
  newBottleAdded = std::max(0, newBottleAdded - dropped);
  level.map.resize(std::min<std::size_t>(level.map.size(), count));
  float width = 0;
  const std::vector<Vec2> slots = PositionsForHolders(count, width);
  FitCamera(width);
  for (int i = 0; i < count; ++i) {
    SpawnHolder(slots[i]).Initailize(restored.map[i].colorValues, restored.map[i].liquidFillValue);
  }
  if (Parent) Parent->SetActive(true);
}

// Plays one step of the bar a call. From a stored 0, five calls fill it: to 0.2, 0.4, 0.6 and 0.8,
// then to 1. A stored value that is none of the known steps moves nothing.
void LevelManager::FreeTubePanel() {
  const float fill = store::GetFloat("freeBottle");
  Log("freeBottle {}", fill);
  // The bar starts where the last screen left it.
  if (fillImage) fillImage->Value(fill);
  if (fillAmountText) fillAmountText->SetText(fmt::format("{}%", static_cast<int>(std::lround(fill * 100))));
  const auto fillTo = [this, fill](float to, Seconds time, std::function<void()> then) {
    const Ref<ui::Slider> bar = fillImage;
    tween::Value(*this, fill, to, time, [bar](float v) {
      if (bar) bar->Value(v);
    }).OnComplete(*this, std::move(then));
  };
  const auto show = [this](const char* text) {
    if (fillAmountText) fillAmountText->SetText(text);
  };
  // The sums of fifths from 0 compare equal, as stored.
  static constexpr std::array<std::pair<float, const char*>, 4> kSteps{
      {{0.f, "20%"}, {0.2f, "40%"}, {0.4f, "60%"}, {0.6f, "80%"}}};
  for (const auto& [step, text] : kSteps) {
    if (fill != step) continue;
    // The text and the stored fill change when the tween completes, so the store does not run
    // ahead of the bar.
    fillTo(fill + 0.2f, 0.5s, [show, fill, text] {
      show(text);
      store::SetFloat("freeBottle", fill + 0.2f);
    });
    return;
  }
  if (fill == 0.8f) {
    fillTo(1, 0.5s, [this, show] {
      // The store goes back to 0 as soon as the bar is full, so the next round starts empty
      // whether or not the skin is claimed.
      store::SetFloat("freeBottle", 0);
      for (const Ref<Node>& part : {gameplayPanel, tubeParent, particleParent}) {
        if (part) part->SetActive(false);
      }
      if (levelComplete && levelComplete->Showing()) levelComplete->Hide(false, {});
      Sounds::Play(Sound::LevelComplete);
      show("100%");
      freeTubeFilled();
    });
  } else if (fill == 1.f) {
    fillTo(1, 0.25s, [show] {
      show("0%");
      store::SetFloat("freeBottle", 0);
    });
  }
}

void LevelManager::CheckFreeBottleAvailabeOrNot() {
  // With every skin owned there is nothing left to fill the bar for.
  if (CheckBottlesLockedOrNot() == kSkinCount && fillImage) fillImage->node().parent()->SetActive(false);
}

int LevelManager::CheckBottlesLockedOrNot() {
  int owned = 0;
  for (int skin = 0; skin < kSkinCount; ++skin) owned += store::GetInt(SkinKey(skin)) == 1;
  return owned;
}

void LevelManager::OnPressingClaimButton() {
  Log("SelectedBottle {}", store::GetInt("SelectedBottle"));
  // With skins 0, 1 and 3 owned at the start, dummyArray is 2, 4, 5, 6 and skin 2 is given. When
  // the list is empty no skin changes, but the level still advances.
  if (!dummyArray.empty()) {
    const int skin = dummyArray.front();
    store::SetInt("SelectedBottle", skin);
    store::SetInt(SkinKey(skin), 1);
    dummyArray.erase(dummyArray.begin());
  }
  store::SetFloat("freeBottle", 0);
  // Progress must move on before the scene loads, since the new board's OnCreate takes its level
  // from the store.
  AdvanceProgress();
  ResourceManager::CompleteLevel(mode, level.no);
  scenes::Load("Water Sort Game");
}

}  // namespace kk::water_sort
