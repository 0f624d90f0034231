/*
 * Runs the skin page, its unlock dialog and the elements that repaint with the skin. A click on a
 * skin selects it, or opens the dialog if it is locked; the dialog stores the new state and calls
 * back to the page, which selects the skin and redraws its badges. SkinComponent holds one colour
 * or sprite per skin and applies the current one at start and on the hub's skin event. Skin
 * numbers start at 1, so lists are indexed with the number less one.
 */
#include "puzzle_pack/pages/skin.h"

#include <fmt/format.h>

#include "kit/backdrop.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/pages/page_kit.h"

namespace kk::puzzle_pack {
namespace {

// The values in GM's skin data: InitUI and OnClickSkin read them, and the unlock dialog writes
// them.
constexpr int kOwned = 0, kLocked = 1, kOnTrial = 2;
/// The skins' names, skin 1 first.
constexpr const char* kNames[] = {"TXT_NO_60005", "TXT_NO_60006"};

}  // namespace

// Skin 1 comes first, in step with kNames, since the page and the dialog both index this list by
// skin number.
std::vector<Sprite> SkinSamples() { return {"puzzle_pack/skin_dusk", "puzzle_pack/skin_night"}; }

SkinComponent& SkinBackdrop(ui::Image& image) {
  auto& skinned = image.node().With<SkinComponent>();
  skinned.m_isSprite = true;
  skinned.m_sprites = {kit::BackdropSprite(kit::Backdrop::Dusk), kit::BackdropSprite(kit::Backdrop::Night)};
  // Shows skin 1's picture until the component's OnStart applies the current skin.
  image.SetSprite(skinned.m_sprites.front());
  return skinned;
}

SkinComponent& SkinCard(ui::Image& card) {
  // The night's cards take a little of its blue.
  constexpr Color kNight = Color::Hex(0xdde8ff);
  auto& skinned = card.node().With<SkinComponent>();
  skinned.m_isColor = true;
  // The card's present tint is taken as skin 1's, so it must be final by now. Calling this again
  // under the night tint would store that tint as the day's and darken the night's further.
  skinned.m_colors = {card.color(), card.color() * kNight};
  return skinned;
}

// The page.

void Skin::OnCreate() { GlobalEventHandle::AdsHandle.Add(*this, &Skin::OnRefreshAdsTimer); }

void Skin::OnFrame() {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void Skin::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  tip().OnRefreshAdsTimer(timer, isWatch);
}
void Skin::PlayAdsTipAni() { tip().PlayAdsTipAni(); }
void Skin::StopAdsTipsAni() { tip().StopAdsTipsAni(); }

void Skin::InitUI() {
  // The badges need all three sprites: 0 for a usable skin, 1 for the chosen one, 2 for a locked
  // one.
  if (m_items.empty() || m_sprites.size() < 3) return;
  const std::vector<int> states = GM::GetInstance().GetSkinData();
  const int chosen = GM::GetInstance().SkinID();
  for (std::size_t i = 0; i < m_items.size() && i < states.size(); ++i) {
    const Ref<Node> status = m_items[i] ? m_items[i]->Find("img_status") : Ref<Node>();
    const Ref<ui::Image> image = status ? status->Get<ui::Image>() : Ref<ui::Image>();
    if (!image) continue;
    if (states[i] == kOwned || states[i] == kOnTrial) {
      // `chosen` is a skin number and `i` an index: with skin 2 chosen, i = 1 gets sprite 1 and i
      // = 0 gets sprite 0.
      image->SetSprite(m_sprites[chosen == static_cast<int>(i) + 1 ? 1 : 0]);
    } else if (states[i] == kLocked) {
      image->SetSprite(m_sprites[2]);
    }
  }
}

void Skin::OnClickSkin(int id) {
  const std::vector<int> states = GM::GetInstance().GetSkinData();
  if (id < 1 || std::ssize(states) < id) return;
  if (states[id - 1] == kLocked) {
    Node* layer = DialogLayer();
    if (!layer) return;
    SkinUnLock& unlock = MakeSkinBuy(*layer);
    unlock.Load(id);
    // The callback checks its reference to the page, which may be gone by then; the skin is
    // selected in either case.
    unlock.SetOnUnlockSuccess([page = Ref<Skin>(*this), id](int) {
      GM::GetInstance().SetLocalSkinID(id);
      if (page) page->InitUI();
    });
    ShowPackDialog(unlock);
    return;
  }
  // Owned skins and those on trial are selected straight away, without a dialog.
  GM::GetInstance().SetLocalSkinID(id);
  InitUI();
}

void Skin::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }

// The unlock dialog.

void SkinUnLock::Load(int skinID) {
  m_skinID = skinID;
  if (skinID < 1 || skinID > std::ssize(prices)) return;
  if (m_skinIcon && skinID <= std::ssize(m_skins)) m_skinIcon->SetSprite(m_skins[skinID - 1]);
  if (m_skinPrice) m_skinPrice->SetText(fmt::format("{}", prices[skinID - 1]));
}

void SkinUnLock::OnClickBuy() {
  const int price = m_skinID >= 1 && m_skinID <= std::ssize(prices) ? prices[m_skinID - 1] : 0;
  GM& gm = GM::GetInstance();
  if (!gm.isFullGEM(price)) {
    // The dialog stays open when gems are short, so the trial can still be taken.
    ToastManager::Show("TXT_NO_50001", true);
    return;
  }
  gm.ConsumeGEM(price);
  // The state has to be stored before the callback runs, because the page's InitUI reads it back
  // and would otherwise draw the lock again.
  gm.SetSkinData(m_skinID, kOwned);
  // The call goes through a copy, so the function lives on even if the callback replaces
  // OnUnlockSuccess.
  if (const auto done = OnUnlockSuccess) done(m_skinID);
  ClosePackDialog();
}

void SkinUnLock::OnClickVedio() {
  GM& gm = GM::GetInstance();
  gm.SetSkinData(m_skinID, kOnTrial);
  gm.SetSkinFreeTime(m_skinID, TodayNumber());
  if (const auto done = OnUnlockSuccess) done(m_skinID);
  ClosePackDialog();
}

void SkinUnLock::OnClickClose() { ClosePackDialog(); }

// Skinned elements.

void SkinComponent::OnStart() {
  // The event only reports later changes, so an element built after a skin was chosen has to paint
  // itself once here.
  Transiform();
  GlobalEventHandle::DoTransiformSkin.Add(*this, &SkinComponent::Transiform);
}

void SkinComponent::OnDestroy() { GlobalEventHandle::DoTransiformSkin.Remove(*this); }

void SkinComponent::Transiform() {
  const int skin = GM::GetInstance().SkinID();
  // Gives the current skin's entry, or null if the list has none, and the element then keeps its
  // look. With two entries, skin 2 gives list[1] and skin 3 gives null.
  const auto at = [skin](const auto& list) {
    return skin >= 1 && skin <= std::ssize(list) ? &list[skin - 1] : nullptr;
  };
  // The flags are separate, so an image can change both tint and sprite. Text and image tints
  // share m_colors.
  if (m_isFont) {
    if (m_colors.empty()) return;
    const Ref<ui::Text> text = node().Get<ui::Text>();
    if (text && at(m_colors)) text->Tint(*at(m_colors));
  }
  if (m_isColor) {
    if (m_colors.empty()) return;
    const Ref<ui::Image> image = node().Get<ui::Image>();
    if (image && at(m_colors)) image->Tint(*at(m_colors));
  }
  if (m_isSprite) {
    if (m_sprites.empty()) return;
    const Ref<ui::Image> image = node().Get<ui::Image>();
    if (image && at(m_sprites)) image->SetSprite(*at(m_sprites));
  }
}

// Templates.

Skin& MakeSkinPage(ui::NodeArg parent) {
  PackPage frame = AddPackPage(parent, "Skins", "TXT_NO_60001");
  auto& skin = frame.page.node().With<Skin>();
  skin.m_video = frame.video;
  skin.m_videoTimer = frame.videoTimer;
  skin.m_sprites = {"puzzle_pack/status_free", "puzzle_pack/status_on", "puzzle_pack/status_lock"};
  frame.back.OnClick(skin, &Skin::OnClickReturn);
  // Two wide cards, one under the other, fill the room under the bar: each shows its sky large, with its name
  // and what it costs beside it.
  constexpr Vec2 kCard(980, 640);
  constexpr float kGap = 48;
  // Two cards of 640 and the gap of 48 span 240 to 1568.
  const float drop = PageDrop(240, 240 + 2 * kCard.y + kGap);
  auto& column = ui::AddColumn(frame.safe, "Items", kGap).Anchor(ui::Top, {0, -240 - drop});
  const std::vector<Sprite> samples = SkinSamples();
  for (int id = 1; id <= 2; ++id) {
    auto& item = kit::Clicky(ui::AddButton(column, fmt::format("Skin {}", id), "kit/card")).Size(kCard);
    ui::AddImage(item, "Sample", samples[id - 1]).Size(540, 540).Anchor(ui::Left, {44, 6}).Touchable(false);
    AddPackText(item, "Name", kNames[id - 1], 56).Size(330, 150).At(265, 60).Tint(kit::kInk).Touchable(false);
    auto& price = ui::AddRow(item, "Price", 10).At(265, -70);
    if (id == 1) {
      AddPackText(price, "Free", "TXT_NO_60019", 40).Tint(kit::kSoftInk);
    } else {
      ui::AddImage(price, "Gem", "kit/gem").Size(64, 64).Touchable(false);
      // This amount is fixed text, while the dialog reads its own from `prices`; a new price has
      // to be set in both.
      kit::AddLabel(price, "Amount", "100", 44).Tint(kit::kSoftInk);
    }
    // InitUI finds the badge by this name, so the two must match.
    ui::AddImage(item, "img_status", skin.m_sprites[0])
        .Size(110, 110)
        .Anchor(ui::TopRight, {10, 10})
        .Touchable(false);
    item.OnClick(skin, [id, page = Ref<Skin>(skin)] { page->OnClickSkin(id); });
    // Items go in by rising id, since InitUI takes index i as skin i + 1.
    skin.m_items.push_back(item.node());
  }
  return skin;
}

SkinUnLock& MakeSkinBuy(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "Skin Buy", "TXT_NO_60007");
  auto& unlock = dialog.node().With<SkinUnLock>();
  unlock.m_skins = SkinSamples();
  // This picture and the price below show only until Load puts in those of the skin asked for.
  unlock.m_skinIcon = dialog.AddPicture(unlock.m_skins.back(), 320);
  auto& cost = dialog.AddRow("Cost");
  ui::AddImage(cost, "Gem", "kit/gem").Size(90, 90);
  unlock.m_skinPrice = kit::AddLabel(cost, "Price", "100", kit::kTitleText);
  auto& answers = dialog.AddRow("Answers");
  auto& video = PackButton(answers, "Video", "TXT_NO_60009", kit::Tone::Violet).Size(380, 150);
  video.label().Stretch({20, 32, 20, 10});
  video.OnClick(unlock, &SkinUnLock::OnClickVedio);
  kit::AddIconBadge(video, "Watch", "kit/icon_video");
  PackButton(answers, "Buy", "TXT_NO_60008").Size(380, 150).OnClick(unlock, &SkinUnLock::OnClickBuy);
  auto& cross = dialog.AddCloseButton();
  // Clearing first leaves OnClickClose as the only handler, so one press closes one dialog,
  // through the manager.
  cross.onClick.Clear();
  kit::Clicky(cross).OnClick(unlock, &SkinUnLock::OnClickClose);
  return unlock;
}

}  // namespace kk::puzzle_pack
