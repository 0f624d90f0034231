/*
 * Runs the older screen: counts the picks, opens the chosen game and handles the two text boxes. A
 * pick goes from SelectLevel to Pick, which either loads the game's scene or, every second time,
 * kLoadingScene, whose SceneLoading returns to the menu. The count is kept in the store, so it
 * carries over between visits to the screen. A box goes through Open, Send and a delayed Back, and
 * Clear undoes on the next opening what Send did to the field.
 */
#include <stdexcept>

#include "engine/device/device.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/storage/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "kit/dialog.h"
#include "shell/links.h"
#include "shell/older/older_screens.h"
#include "shell/scene_names.h"
#include "shell/shared_state.h"

namespace kk::shell {
namespace {

/// Picks so far, from 1 to 2: the pick that makes it 2 goes to kLoadingScene.
constexpr char kPicksKey[] = "Adds2";
constexpr Seconds kButtonsWake = 1.2s;
constexpr Seconds kThanksFor = 1.5s;
constexpr float kPlaceholderAlpha = 0.55f;

Ref<Node> SentNote(ui::TextField& field) { return field.node().Find("Sent"); }

void Clear(ui::TextField& field) {
  field.interactable = true;
  field.SetText("");
  // Visible again after a send made it clear, as faint as an empty field shows its placeholder.
  field.label().Tint(field.label().color().WithAlpha(kPlaceholderAlpha));
  if (const Ref<Node> note = SentNote(field)) note->SetActive(false);
}

// Works for a box with a dialog and for a plain node. The field is cleared on each opening, so
// text typed earlier does not come back.
void Open(Ref<Node> box, Ref<ui::TextField> field) {
  if (const auto dialog = box->Get<kit::Dialog>()) {
    dialog->Open();
  } else {
    box->SetActive(true);
  }
  if (field) Clear(*field);
}

}  // namespace

void Selection_Screen::OnStart() {
  node().With<SceneGravity2D>(Vec2(0, -7.81f));
  node().With<SceneGravity3D>(Vec3(0, -9.81f, 0));
  if (store::GetInt("Language") == 1) {
    // Shrunk to nothing rather than switched off, so the panel's node stays active.
    if (const Ref<Node> languages = scenes::Active().Find("LanguagePanel")) languages->Scaled(0);
  }
  if (const Ref<Node> panel = scenes::Active().Find("PanelNewButtons")) PannelObj = panel;
  After(kButtonsWake, [this] {
    if (!PannelObj) return;
    for (Node& child : PannelObj->children()) {
      if (const auto button = child.Get<ui::Button>()) button->interactable = true;
    }
  });
}

void Selection_Screen::SelectLevel(int Lvl1) {
  // Pick throws before it touches the count, so a pick that fails for want of a selected button or
  // a picture is logged and not counted.
  try {
    Pick(Lvl1);
  } catch (const std::exception& error) {
    Log("{}", error.what());
  }
}

void Selection_Screen::Pick(int level) {
  const Node* selected = ui::Selected();
  if (!selected) throw std::runtime_error("SelectLevel: no button is selected");
  // This is the button's own image, which is clear on screen but carries the game's picture.
  const Ref<ui::Image> picture = selected->Get<ui::Image>();
  if (!picture) throw std::runtime_error(fmt::format("SelectLevel: {} has no picture", selected->name()));
  Name = picture->sprite().name();

  const int picks = store::GetInt(kPicksKey) + 1;
  // From an empty store the count goes 1, 2, then 3, which is put back to 1. So the first pick
  // opens its game, the second goes to kLoadingScene, the third opens its game again, and so on in
  // turn.
  store::SetInt(kPicksKey, picks);
  if (picks == 2) return scenes::Load(kLoadingScene);
  if (picks > 2) store::SetInt(kPicksKey, 1);

  // Checked after the counting, so a number outside the list opens nothing but still counts as a
  // pick.
  if (level < 0 || level >= std::ssize(kLevelScenes)) return;
  scenes::Load(kLevelScenes[static_cast<std::size_t>(level)]);
  // Both numbers load the same scene, and sceneMulti tells its MultiSceneContainer which activity
  // to show: 28 gives 1 and 29 gives 2.
  if (level == kFirstActivity || level == kSecondActivity) {
    GameManager::Instance.sceneMulti = level == kFirstActivity ? 1 : 2;
  }
}

void Selection_Screen::SelectLevel1(const std::string& Lvl1) {
  scenes::Load(Lvl1);
  store::SetInt(kPicksKey, store::GetInt(kPicksKey) + 1);
  scenes::Load(kLoadingScene);
}

// Opening a box calls off the closing that a send still has pending, so that the box just opened stays.
void Selection_Screen::SuggestionOpen() {
  Cancel(&Selection_Screen::Back);
  Open(Boxes[0], sugbox);
}

void Selection_Screen::ComplaintOpen() {
  Cancel(&Selection_Screen::Back);
  Open(Boxes[1], compbox);
}

void Selection_Screen::SuggestText() { suggestion = sugbox->text(); }

void Selection_Screen::ComplaintsText() {
  complaint = compbox->text();
  Log("{}", complaint);
}

void Selection_Screen::Suggest() { Send(*sugbox); }
void Selection_Screen::Complaints() { Send(*compbox); }

void Selection_Screen::Send(ui::TextField& field) {
  // The thanks stands in the field's place: a touch there would bring the text back over it.
  field.interactable = false;
  field.label().Tint(field.label().color().WithAlpha(0));
  if (const Ref<Node> note = SentNote(field)) note->SetActive(true);
  // Scheduled by its member pointer, which is how the two open methods can cancel it.
  After(kThanksFor, &Selection_Screen::Back);
}

void Selection_Screen::Back() {
  for (const Ref<Node>& box : Boxes) {
    if (!box) continue;
    // Only a dialog that is open gets closed; any other box is simply switched off.
    if (const auto dialog = box->Get<kit::Dialog>(); dialog && dialog->open()) {
      dialog->Close();
    } else {
      box->SetActive(false);
    }
  }
}

void Selection_Screen::privacypolicy() { device::OpenLink(links::kPrivacyPolicy); }

void sceneLoader::loadScene(const std::string&) { scenes::Reload(); }

void MainMenu1::OnStart() { store::SetInt("GDPR", 1); }

void SceneLoading::OnStart() {
  After(2s, [] { scenes::Load(kMenuIndex); });
}

void MultiSceneContainer::OnStart() {
  const int shown = GameManager::Instance.sceneMulti;
  // Counts from 1 where children count from 0. Any other value leaves both activities hidden.
  if (shown == 1 || shown == 2) node().child(shown - 1).SetActive(true);
}

}  // namespace kk::shell
