/*
 * Provides the page frame, gem counter and dialog calls that the pack's pages share. AddPackPage
 * hands back the parts that a page wires up itself, GemCount redraws on the hub's gem events, and
 * the dialog functions go through the DialogManager and do nothing without one.
 */
#include "puzzle_pack/pages/page_kit.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/screen.h"

#include "kit/widgets.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/pages/skin.h"
#include "shell/top_bar.h"

namespace kk::puzzle_pack {

PackPage AddPackPage(ui::NodeArg parent, std::string name, std::string titleId) {
  auto& page = ui::AddBox(parent, std::move(name)).Stretch();
  auto& backdrop = ui::AddImage(page, "Backdrop", SkinSamples().front()).Stretch();
  SkinBackdrop(backdrop);
  auto& safe = ui::AddSafeArea(page);
  auto& bar = ui::AddBox(safe, "Bar").Anchor(ui::Top).StretchX().Height(shell::kTopBarHeight);
  auto& back = kit::AddRoundButton(bar, "Back", "kit/icon_back").Anchor(ui::Left, {kit::kMargin, 0});
  auto& title = AddPackText(bar, "Title", std::move(titleId), 64).Size(640, kit::kTouchSize).SingleLine();
  title.Outline(kit::kInk, 5).Tint(kWhite);
  auto& gems = kit::AddChip(bar, "Gems", "0", "kit/gem", 230).Anchor(ui::Right, {-kit::kMargin, 0});
  gems.node().With<GemCount>().chip = gems;
  auto& video = kit::AddIconBadge(bar, "Video", "kit/icon_video", kit::Tone::Gold)
                    .Anchor(ui::Right, {-kit::kMargin - 270, 0});
  auto& timer = kit::AddLabel(video, "Timer", "", 30).At(0, -70).Tint(kWhite);
  video.node().SetActive(false);
  page.node().SetActive(false);
  return {page, safe, back, video.node(), timer};
}

float PageDrop(float top, float bottom) {
  // `above` and `below` are the gaps over and under the content, and half their difference evens
  // them out: gaps of 40 and 240 give a drop of 100 and leave 140 on each side. Where less room is
  // left below than above the result is 0, so content never moves up towards the bar.
  const float above = top - shell::kTopBarHeight;
  const float below = screen::SafeArea().height() - bottom;
  return std::max(0.f, (below - above) / 2);
}

void GemCount::OnStart() {
  GlobalEventHandle::GetDiamondHandle.Add(*this, [this](int, bool animate) {
    Show();
    if (animate && chip) chip->Pulse();
  });
  GlobalEventHandle::ConsumeDiamondHandle.Add(*this, [this](int) { Show(); });
}

void GemCount::Show() {
  if (chip && chip->text) chip->text->SetText(fmt::format("{}", GM::GetInstance().Diamond()));
}

Node* DialogLayer() {
  const Ref<DialogManager> manager = DialogManager::GetInstance();
  if (!manager) return nullptr;
  // Without a parent set, dialogs go under the manager's own node.
  return manager->m_parent ? manager->m_parent.get() : &manager->node();
}

void ShowPackDialog(Component& dialogPart, bool isIgnoreBack) {
  const Ref<DialogManager> manager = DialogManager::GetInstance();
  // The part has to sit on the same node as its kit::Dialog; otherwise nothing opens.
  const Ref<kit::Dialog> dialog = dialogPart.node().Get<kit::Dialog>();
  if (manager && dialog) manager->show(*dialog, isIgnoreBack);
}

void ClosePackDialog() {
  if (const Ref<DialogManager> manager = DialogManager::GetInstance()) manager->Close();
}

}  // namespace kk::puzzle_pack
