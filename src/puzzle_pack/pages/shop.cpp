/*
 * Builds the shop page, whose rows lead to where gems are earned, and runs its entrance and its
 * way out. MakeShopPage lays out the rows and lists them in `items`; EntranceAni, called each time
 * the page is opened, slides them in to the places where they were laid out. The rows and Back
 * navigate by raising the hub's page event, so the shop needs no reference to the other pages.
 */
#include "puzzle_pack/pages/shop.h"

#include <fmt/format.h>

#include "engine/tween/tween.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/main_page.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/pages/page_kit.h"

namespace kk::puzzle_pack {
namespace {

// Rows overlap as they slide: three of them start at 0, 0.05 and 0.1 s, and the last comes to rest
// at 0.3 s.
constexpr Seconds kRowMove = 0.2s;
constexpr Seconds kRowGap = 0.05s;

struct Way {
  const char* name;
  Sprite icon;
  const char* textId;
  /// The page that the row leads to.
  const char* page;
};

}  // namespace

void ShopConnect::OnCreate() { GlobalEventHandle::AdsHandle.Add(*this, &ShopConnect::OnRefreshAdsTimer); }

void ShopConnect::OnFrame() {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void ShopConnect::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  tip().OnRefreshAdsTimer(timer, isWatch);
}
void ShopConnect::PlayAdsTipAni() { tip().PlayAdsTipAni(); }
void ShopConnect::StopAdsTipsAni() { tip().StopAdsTipsAni(); }

// The Back button and the listener in OnFrame both end here. The answer to the video offer isn't
// looked at: the page event is raised either way.
void ShopConnect::OnClickReturn() {
  if (GM::GetInstance().GameId() != 0 && m_type != 2) {
    Utils::ShowVideoConfirm(Constant::CONSATNT_VEDIO_AWARDS, "TXT_NO_50053", Confirm::ConfirmType::VIDEO);
  }
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void ShopConnect::EntranceAni() {
  // The page can be opened again in mid-slide, and the old sequence would then move the same rows
  // as the new one.
  tween::Kill(this);
  isPlaying = true;
  Sequence rows(*this);
  int i = 0;
  // Where each row rests, taken before the first slide.
  if (rest_.size() != items.size()) {
    // Kept for later openings, when a row may be caught away from its place. A null row gets an
    // entry too, so that rest_[n] always belongs to items[n].
    rest_.clear();
    for (const Ref<Node>& row : items) rest_.push_back(row ? row->localPosition() : Vec3(0));
  }
  for (std::size_t n = 0; n < items.size(); ++n) {
    const Ref<Node>& row = items[n];
    if (!row) continue;
    const Ref<ui::Box> box = row->Get<ui::Box>();
    const Vec3 place = rest_[n];
    const float width = box ? box->size().x : 1080;
    tween::Kill(row);
    row->SetLocalPosition(place - Vec3(width, 0, 0));
    // A row stays off until its own slide starts, so those still waiting don't show at the left.
    row->SetActive(false);
    // `i` counts only the rows that exist, so a null one leaves no pause.
    rows.At(kRowGap * i,
            tween::MoveLocalX(row, place.x, kRowMove).OnStart(*row, [row] { row->SetActive(true); }));
    ++i;
  }
  rows.OnComplete(*this, [this] { isPlaying = false; });
}

ShopConnect& MakeShopPage(ui::NodeArg parent) {
  PackPage frame = AddPackPage(parent, "Shop", "TXT_NO_60002");
  auto& shop = frame.page.node().With<ShopConnect>();
  shop.m_video = frame.video;
  shop.m_videoTimer = frame.videoTimer;
  frame.back.OnClick(shop, &ShopConnect::OnClickReturn);

  // The content runs from the treasure's top at 200 to the last card's bottom at 740 + 670 = 1410.
  const float drop = PageDrop(200, 740 + 670);
  // A heap of gems in a glow, over where they come from.
  auto& treasure = ui::AddBox(frame.safe, "Treasure").Size(460, 400).Anchor(ui::Top, {0, -200 - drop});
  kit::AddRays(treasure, 460, kit::kYellow).Touchable(false);
  ui::AddImage(treasure, "Gem", "kit/gem").Size(150, 150).At(-110, -60).Touchable(false).node().Turned(-14);
  ui::AddImage(treasure, "Gem 2", "kit/gem").Size(150, 150).At(110, -60).Touchable(false).node().Turned(14);
  ui::AddImage(treasure, "Gem 3", "kit/gem").Size(220, 220).At(0, 10).Touchable(false);
  auto& heading = AddPackText(frame.safe, "Heading", "TXT_NO_60044", kit::kTitleText)
                      .Anchor(ui::Top, {0, -620 - drop})
                      .Size(900, 100)
                      .SingleLine();
  heading.Outline(kit::kInk, 5).Tint(kWhite);
  auto& list =
      ui::AddBox(frame.safe, "Rows").Size(960, 700).Anchor(ui::Top, {0, -740 - drop}).Touchable(false);
  const Way ways[] = {{"Daily", "kit/icon_gift", "TXT_NO_60041", "Activity"},
                      {"Awards", "kit/icon_trophy", "TXT_NO_60042", "Achive"},
                      {"Tasks", "kit/icon_star", "TXT_NO_60043", "main"}};
  // The cards' tops come to -10, -240 and -470, so the third, 200 high, ends at -670, the figure
  // used for the drop above. Another row would need both changed.
  float y = -110;
  for (const Way& way : ways) {
    auto& row = kit::AddCard(list, way.name).Size(960, 200).Anchor(ui::Top, {0, y + 100});
    auto& badge = ui::AddImage(row, "Badge", "kit/round_gold").Size(130, 130).Anchor(ui::Left, {30, 0});
    ui::AddImage(badge, "Icon", way.icon).Size(80, 80).Touchable(false);
    AddPackText(row, "Text", way.textId, 38)
        .Size(500, 150)
        .Anchor(ui::Left, {190, 0})
        .Align(ui::Left)
        .Tint(kit::kInk);
    auto& go = PackButton(row, "Go", "TXT_NO_20002").Size(220, 130).Anchor(ui::Right, {-30, 0});
    go.label().Stretch({18, 32, 18, 10});
    go.OnClick(shop,
               [page = std::string(way.page)] { GlobalEventHandle::EmitClickPageButtonHandle(page, 0); });
    // The order here is the order in which the rows slide in.
    shop.items.push_back(row.node());
    y -= 230;
  }
  return shop;
}

}  // namespace kk::puzzle_pack
