/*
 * Runs the achievements page, the seven-day sign-in page and the award dialog, and builds their
 * nodes. State lives outside the pages: AchiveData and LoginData hold the progress, the Configs
 * tables hold goals and gems, and GM takes the payment. A claim checks the stored status, changes
 * it, pays, and then repaints from the stored data, so the screen follows the record. The Make
 * functions at the end give nodes the names and colour orders that the painting code relies on.
 */
#include "puzzle_pack/pages/achive.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/tween/tween.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/main_page.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/pages/page_kit.h"

namespace kk::puzzle_pack {
namespace {

// The local height from which the rows enter. Each starts 0.05 seconds after the one before and
// moves for 0.2, so the sixth of six starts at 0.25 and rests at 0.45.
constexpr float kRowDrop = -568;
constexpr Seconds kRowRise = 0.2s;
constexpr Seconds kRowGap = 0.05s;
constexpr int kDays = 7;
// The status of a sign-in day as LoginData keeps it; 0 is a day that has not come yet.
constexpr int kReady = 1, kCollected = 2;
constexpr Color kSpent = Color::Hex(0x8b86a3);

// A label with a LanguageComponent is given the id and leaves the text to that component; a plain
// label gets the text looked up once. An empty reference is ignored, which lets rows without a
// title share the same code.
void SetLabel(const Ref<ui::Text>& text, const std::string& id) {
  if (!text) return;
  if (const Ref<LanguageComponent> language = text->node().Get<LanguageComponent>()) {
    language->SetText(id);
  } else {
    text->SetText(Language::GetText(id));
  }
}

// A missing object, path or component all give an empty reference, so callers need only one check,
// or none when they pass the result to SetLabel.
Ref<ui::Text> TextAt(const Ref<Node>& obj, std::string_view path) {
  const Ref<Node> found = obj ? obj->Find(path) : Ref<Node>();
  return found ? found->Get<ui::Text>() : Ref<ui::Text>();
}

Ref<ui::Image> ImageAt(const Ref<Node>& obj, std::string_view path) {
  const Ref<Node> found = obj ? obj->Find(path) : Ref<Node>();
  return found ? found->Get<ui::Image>() : Ref<ui::Image>();
}

/// The three states of a day read apart at a glance: the ready day is ringed in gold and its button is the
/// gold of a claim; a day not yet come has a quiet paper button that cannot be pressed; a collected day is
/// greyed with a check, and its button gives way to the words saying so, on the whole width of the card.
void DressDay(Node& day, int status) {
  const bool ready = status == kReady, collected = status == kCollected;
  if (const Ref<Node> ring = day.Find("Ready")) ring->SetActive(ready);
  const Ref<Node> node = day.Find("button");
  const Ref<ui::Button> button = node ? node->Get<ui::Button>() : Ref<ui::Button>();
  if (!button) return;
  button->Interactable(ready);
  button->image().SetSprite(ready ? "kit/button_gold" : "kit/button_paper");
  // A collected day's pill is made transparent instead of being switched off, because the label
  // lies beneath the button node and still has to be seen.
  button->image().SetColor(collected ? Color(1, 1, 1, 0) : kWhite);
  ui::Text& label = button->label();
  // On the collected day's greyed card only ink keeps its contrast.
  label.Tint(ready || collected ? kit::kInk : kit::kSoftInk);
  label.FontSize(collected ? 30 : 34);
  // The pill's face sits above its lip; without the pill the words use its whole height.
  if (collected) {
    label.Stretch({4, 4, 4, 4});
  } else {
    label.Stretch({36, 32, 36, 10});
  }
}

/// Pays day `id` and marks it collected.
void Collect(const TActivity& row) {
  // Does not look at the day's present status, so callers must have found it ready; otherwise a
  // day could be paid twice.
  LoginData::SetSignInData(row.ID, kCollected);
  GM::GetInstance().AddDiamond(row.Item, true);
}

}  // namespace

// An achievement row.

void AchiveItem::BindDataToUI() {
  // The lookup has two steps: the row's type gives the player's record, and the record's key gives
  // the table row of the current stage. If either is missing, the row keeps what it showed before.
  const LocalData* record = AchiveData::GetInstance().Get(type);
  const TAchive* row = record ? Configs::TAchives.Find(record->key) : nullptr;
  if (!row) return;
  // The test for a positive goal keeps the division valid, and the cap keeps the bar within its
  // length: 3 of 12 gives 0.25, while 15 of 12 gives 1.
  if (img_progress && row->Value > 0) {
    img_progress->SetValue(
        std::min(static_cast<float>(record->value) / static_cast<float>(row->Value), 1.0f));
  }
  SetLabel(txt_title, row->Title);
  SetLabel(txt_desc, row->Desc);
  if (txt_src) txt_src->SetText(fmt::format("{}/{}", record->value, row->Value));
  if (txt_awards) txt_awards->SetText(fmt::format("{}", row->Item));
  if (img_icon && !sprites.empty()) {
    // The last two digits of the ID choose the medal, held within the pictures there are. With
    // three pictures, an ID ending in 02 takes the second, one ending in 05 the third, and one
    // ending in 00 the first.
    const int stage = std::clamp(row->ID % 100, 1, static_cast<int>(sprites.size()));
    img_icon->SetSprite(sprites[stage - 1]);
  }
  const auto& colors = GM::GetInstance().SkinID() == 2 ? m_btnColors2 : m_btnColors;
  // The index follows the order of the button colours: 0 in progress, 1 claimable, 2 claimed. Both
  // skins' lists must keep to it.
  const auto paint = [&](int colour, const char* label) {
    if (btn_get) btn_get->Tint(colors[colour]);
    SetLabel(m_btn_txt, label);
  };
  switch (record->status) {
    case kInProgress: paint(0, "TXT_NO_20001"); break;
    case kClaimable: paint(1, "TXT_NO_20001"); break;
    case kClaimed: paint(2, "TXT_NO_20004"); break;
    default: break;
  }
}

void AchiveItem::OnClickButton() {
  const LocalData* record = AchiveData::GetInstance().Get(type);
  if (!record) return;
  if (record->status == kInProgress) return ToastManager::Show("TXT_NO_50016", true);
  if (record->status == kClaimed) return ToastManager::Show("TXT_NO_50017", true);
  // The stage's gems, read before the claim moves the record on to the next stage.
  const TAchive* row = Configs::TAchives.Find(record->key);
  const int gems = row ? row->Item : 0;
  // The gems depend on this result: when Finish refuses, nothing is paid and no dialog appears.
  if (!AchiveData::GetInstance().Finish(type)) return;
  GM::GetInstance().AddDiamond(gems, true);
  Utils::ShowVideoConfirm(gems, "TXT_NO_50015", Confirm::ConfirmType::VIDEO2);
  // Looks the record up afresh, so the row shows the state after the claim, not the one that was
  // pressed.
  BindDataToUI();
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_achive");
}

// The achievements page.

void Achive::OnStart() { GlobalEventHandle::AdsHandle.Add(*this, &Achive::OnRefreshAdsTimer); }

void Achive::OnFrame() {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void Achive::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  tip().OnRefreshAdsTimer(timer, isWatch);
}
void Achive::PlayAdsTipAni() { tip().PlayAdsTipAni(); }
void Achive::StopAdsTipsAni() { tip().StopAdsTipsAni(); }

void Achive::EntranceAni() {
  // Resting places are noted once and kept while the number of rows stays the same. Reading them
  // on each run would take a row stopped in mid-flight to be at rest, and it would never get back
  // to its place. A missing item still gets an entry, which keeps the indices of both lists in
  // step.
  if (rest_.size() != m_items.size()) {
    rest_.clear();
    for (const Ref<AchiveItem>& item : m_items)
      rest_.push_back(item ? item->node().localPosition() : Vec3(0));
  }
  tween::Kill(this);
  Sequence rows(*this);
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (!m_items[i]) continue;
    const Ref<Node> row = m_items[i]->node();
    // A tween left from an earlier run would pull against the new one for the same row.
    tween::Kill(row);
    row->SetLocalPosition(Vec3(rest_[i].x, kRowDrop, rest_[i].z));
    // All rows are set to the same height, so a waiting row stays hidden until its own tween
    // starts; otherwise they would be seen piled up.
    row->SetActive(false);
    rows.At(kRowGap * static_cast<float>(i),
            tween::MoveLocalY(row, rest_[i].y, kRowRise).OnStart(*row, [row] { row->SetActive(true); }));
  }
}

void Achive::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }

// The sign-in page.

void Activity::OnCreate() { GlobalEventHandle::AdsHandle.Add(*this, &Activity::OnRefreshAdsTimer); }

void Activity::OnFrame() {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void Activity::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  tip().OnRefreshAdsTimer(timer, isWatch);
}
void Activity::PlayAdsTipAni() { tip().PlayAdsTipAni(); }
void Activity::StopAdsTipsAni() { tip().StopAdsTipsAni(); }

// Repaints every day from the stored data. Days count from 1, list positions from 0, and the loop
// ends at whichever is shorter, the week or the list of cards.
void Activity::InitUI() {
  const auto days = LoginData::GetSignInData();
  for (int i = 1; i <= kDays && i <= std::ssize(m_items); ++i) ShowLogin(m_items[i - 1], 0, days[i - 1], i);
}

void Activity::ShowLogin(const Ref<Node>& obj, int /*count*/, int status, int id) {
  const TActivity* row = Configs::TActivitys.Find(id);
  if (!obj || !row) return;
  if (const auto value = TextAt(obj, "img_icon/img_bg/txt_value"))
    value->SetText(fmt::format("{}", row->Item));
  SetLabel(TextAt(obj, "txt_desc01"), row->Desc);
  const auto& colors = GM::GetInstance().SkinID() == 2 ? m_colors2 : m_colors;
  const Ref<Node> finish = obj->Find("img_finish");
  const Ref<ui::Image> background = ImageAt(obj, "img_item_bg");
  // A day to come and a ready day share the card colour and the button text; DressDay then tells
  // them apart.
  if (status == 0 || status == kReady) {
    if (finish) finish->SetActive(false);
    if (background) background->Tint(colors[1]);
    SetLabel(TextAt(obj, "button/txt"), "TXT_NO_20001");
  } else if (status == kCollected) {
    if (finish) finish->SetActive(true);
    if (background) background->Tint(colors[2]);
    SetLabel(TextAt(obj, "button/txt"), "TXT_NO_50006");
  } else {
    // An unknown status leaves the card's state as it was; only the gems and the description have
    // been renewed by then.
    return;
  }
  DressDay(*obj, status);
}

void Activity::OnClickButton(int id) {
  const TActivity* row = Configs::TActivitys.Find(id);
  // The range is tested before the id is used as an index into the days below.
  if (!row || id < 1 || id > kDays) return;
  // Only a ready day pays, and only once.
  if (LoginData::GetSignInData()[id - 1] != kReady) return;
  Collect(*row);
  InitUI();
}

// Collects the earliest ready day only, then closes the dialog, and leaves any later ready day for
// another press. When no day is ready, the loop ends without closing anything.
void Activity::OnClickNo() {
  const auto days = LoginData::GetSignInData();
  for (int day = 1; day <= kDays; ++day) {
    if (days[day - 1] != kReady) continue;
    if (const TActivity* row = Configs::TActivitys.Find(day)) {
      Collect(*row);
      InitUI();
    }
    ClosePackDialog();
    return;
  }
}

void Activity::OnClickVideo() {
  const auto days = LoginData::GetSignInData();
  const auto ready = std::ranges::find(days, kReady);
  if (ready == days.end()) return;
  // The video would double the day's gems; none is shown here.
  (void)Configs::TActivitys.Find(static_cast<int>(ready - days.begin()) + 1);
}

void Activity::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }

void Activity::ShowAwards(int day) {
  Node* layer = DialogLayer();
  if (!layer) return;
  // A maker set on the page goes first, and the standard dialog is used without one. Load fills
  // the dialog in before it is shown.
  ActivityDialog& dialog = m_dialog ? m_dialog(*layer) : MakeActivityDialog(*layer);
  dialog.Load(day);
  ShowPackDialog(dialog);
}

// The award dialog.

void ActivityDialog::Load(int day) {
  // The day needs both a table row and an entry in the list of text ids. Without them the dialog
  // keeps its earlier texts and the rays do not start.
  const TActivity* row = Configs::TActivitys.Find(day);
  if (!row || day < 1 || day > std::ssize(m_languages)) return;
  if (m_txt_awards) m_txt_awards->SetText(fmt::format("+{}", row->Item));
  SetLabel(m_txt_day, m_languages[day - 1]);
  PlayAni();
}

void ActivityDialog::PlayAni() {
  if (!m_img_circle) return;
  // Load can run more than once on a dialog, so the old spin is ended first and two never add up.
  // Half a turn in two seconds at even speed makes one full turn every four.
  tween::Kill(m_img_circle);
  tween::RotateBy(m_img_circle, {0, 0, 180}, 2s).Ease(Ease::Linear).Forever(Loop::Onward);
}

void ActivityDialog::OnClickButton() { ClosePackDialog(); }

// Templates.

AchiveItem& MakeAchiveRow(ui::NodeArg parent, std::string name, int type, float width, bool full) {
  // One builder serves two layouts. The compact row has no card, medal or title, so those
  // references and the sprite list stay empty, and BindDataToUI passes over them.
  const float height = full ? 230 : 170;
  auto& row = ui::AddBox(parent, std::move(name)).Size(width, height);
  auto& item = row.node().With<AchiveItem>();
  item.type = type;
  float left = 0;
  if (full) {
    kit::AddCard(row, "Card").Stretch().Touchable(false);
    item.sprites = {"puzzle_pack/medal_1", "puzzle_pack/medal_2", "puzzle_pack/medal_3"};
    item.img_icon = ui::AddImage(row, "Icon", item.sprites.front()).Size(150, 150).Anchor(ui::Left, {24, 0});
    left = 190;
    item.txt_title = AddPackText(row, "Title", "TXT_NO_60021", 44)
                         .Anchor(ui::TopLeft, {left, -18})
                         .Size(420, 56)
                         .Align(ui::Left)
                         .SingleLine()
                         .Tint(kit::kInk);
  }
  const float text = full ? 30 : 42;
  item.txt_desc = AddPackText(row, "Desc", "TXT_NO_10038", text)
                      .Anchor(ui::Left, {left, full ? 4 : 34})
                      .Size(full ? 400 : 470, full ? 72 : 50)
                      .Align(ui::Left)
                      .Tint(full ? kit::kSoftInk : kit::kInk);
  if (!full) item.txt_desc->SingleLine();
  const float barWidth = full ? 250 : 330;
  item.img_progress =
      kit::AddProgressBar(row, "Bar", barWidth).Anchor(ui::BottomLeft, {left, full ? 24 : 25});
  // Starts 14 pixels past the end of the bar: at 190 + 250 + 14 = 454 in the full row, at 344 in
  // the compact one. The "0/0" stands until BindDataToUI writes the real count.
  item.txt_src = kit::AddLabel(row, "Progress", "0/0", 34)
                     .Anchor(ui::BottomLeft, {left + barWidth + 14, full ? 24 : 26});
  ui::AddImage(row, "Gem", "kit/gem")
      .Size(60, 60)
      .Anchor(ui::Right, {full ? -316 : -330, 0})
      .Touchable(false);
  item.txt_awards = kit::AddLabel(row, "Gems", "0", 40).Anchor(ui::Right, {full ? -254 : -262, 0});
  auto& button = kit::AddTextButton(row, "Claim", "", kit::Tone::Green)
                     .Size(230, 120)
                     .TouchMargin(10)
                     .Anchor(ui::Right, {full ? -20 : 0, 0});
  // Claims run long in some languages: the label takes more of the pill's width than the kit gives it.
  button.label().FontSize(40).Stretch({18, 32, 18, 10});
  Localise(button.label(), "TXT_NO_20001");
  item.m_btn_txt = button.label();
  item.btn_get = button;
  // In progress, claimable, claimed: the order that BindDataToUI indexes. The skins differ only in
  // the first colour.
  item.m_btnColors = {kit::kBlue, kit::kGreen, kSpent};
  item.m_btnColors2 = {kit::kViolet, kit::kGreen, kSpent};
  button.OnClick(item, &AchiveItem::OnClickButton);
  return item;
}

Achive& MakeAchivePage(ui::NodeArg parent) {
  PackPage frame = AddPackPage(parent, "Achievements", "TXT_NO_60003");
  auto& page = frame.page.node().With<Achive>();
  page.m_video = frame.video;
  page.m_videoTimer = frame.videoTimer;
  frame.back.OnClick(page, &Achive::OnClickReturn);
  // Six slots of 250 make the list 1500 high. Its top and bottom, 200 and 1700, go to PageDrop,
  // and the result moves the list further down.
  auto& list = ui::AddBox(frame.safe, "Rows")
                   .Size(980, 6 * 250)
                   .Anchor(ui::Top, {0, -200 - PageDrop(200, 200 + 6 * 250)})
                   .Touchable(false);
  for (int type = 1; type <= 6; ++type) {
    AchiveItem& item = MakeAchiveRow(list, fmt::format("Award {}", type), type, 980, true);
    // Slot centres run from 625 for the first type down to -625 for the sixth. Rows are 230 high
    // in slots of 250, which leaves 20 between them. EntranceAni takes these positions as the
    // places of rest.
    item.node().SetLocalPosition(Vec3(0, 6 * 125 - 125 - 250 * (type - 1), 0));
    page.m_items.push_back(item);
  }
  return page;
}

Activity& MakeActivityPage(ui::NodeArg parent) {
  PackPage frame = AddPackPage(parent, "Sign In", "TXT_NO_60004");
  auto& page = frame.page.node().With<Activity>();
  page.m_video = frame.video;
  page.m_videoTimer = frame.videoTimer;
  // ShowLogin takes index 1 for a day still open and index 2 for a collected one; the second list
  // has the same order for skin 2.
  page.m_colors = {kWhite, kit::kPaper, Color::Hex(0xd9d2ea)};
  page.m_colors2 = {kWhite, Color::Hex(0xe8f0ff), Color::Hex(0xc4cde0)};
  frame.back.OnClick(page, &Activity::OnClickReturn);
  // Heading and grid use the same drop, so the distance between them stays fixed.
  const float drop = PageDrop(260, 390 + 1040);
  auto& heading = AddPackText(frame.safe, "Heading", "TXT_NO_60018", kit::kTitleText)
                      .Anchor(ui::Top, {0, -260 - drop})
                      .Size(900, 100)
                      .SingleLine();
  heading.Outline(kit::kInk, 5).Tint(kWhite);
  auto& grid =
      ui::AddBox(frame.safe, "Days").Size(1000, 1040).Anchor(ui::Top, {0, -390 - drop}).Touchable(false);
  for (int day = 1; day <= kDays; ++day) {
    const bool last = day == kDays;
    const int index = day - 1;
    const Vec2 size = last ? Vec2(660, 320) : Vec2(310, 320);
    // Six days fill two rows of three, and the seventh stands alone and wide below them. Day 1 is
    // at (-340, 345); day 5 has index 4, so column 1 and row 1, and lands at (0, 0).
    const Vec2 at =
        last ? Vec2(0, -345)
             : Vec2(-340 + 340 * static_cast<float>(index % 3), 345 - 345 * static_cast<float>(index / 3));
    auto& item = ui::AddBox(grid, fmt::format("Day {}", day)).Size(size).At(at.x, at.y);
    kit::AddCard(item, "img_item_bg").Stretch().Touchable(false);
    AddPackText(item, "txt_desc01", "TXT_NO_60011", 38)
        .Anchor(ui::Top, {0, -18})
        .Size(280, 50)
        .SingleLine()
        .Tint(kit::kInk);
    // The nesting of icon, gem and number forms the path "img_icon/img_bg/txt_value" by which
    // ShowLogin finds the label.
    auto& icon = ui::AddBox(item, "img_icon").Size(220, 110).Anchor(ui::Top, {0, -70});
    auto& gem = ui::AddImage(icon, "img_bg", "kit/gem").Size(96, 96).At(-44, 0).Touchable(false);
    kit::AddLabel(gem, "txt_value", "0", 44).At(100, 0).Tint(kit::kInk);
    ui::AddImage(item, "img_finish", "puzzle_pack/status_on")
        .Size(90, 90)
        .Anchor(ui::TopRight, {14, 14})
        .Touchable(false)
        .Hidden();
    auto& button = kit::AddTextButton(item, "button", "", kit::Tone::Green)
                       .Size(last ? 340 : 280, 116)
                       .TouchMargin(12)
                       .Anchor(ui::Bottom, {0, 18});
    button.label().FontSize(34);
    // A day that cannot be pressed is told apart by its dress, not dimmed, so its label stays legible.
    button.disabledTint = kWhite;
    kit::AddSelectionRing(item, kit::kYellow).node().SetName("Ready");
    // ShowLogin looks for "button/txt". Under another name the label would not be found, and its
    // text would never change with the day's status.
    button.label().node().SetName("txt");
    Localise(button.label(), "TXT_NO_20001");
    // The day is captured by value, so each button keeps its own number after the loop has moved
    // on.
    button.OnClick(page, [day, activity = Ref<Activity>(page)] { activity->OnClickButton(day); });
    page.m_items.push_back(item.node());
  }
  page.m_dialog = [](ui::NodeArg at) -> ActivityDialog& { return MakeActivityDialog(at); };
  return page;
}

ActivityDialog& MakeActivityDialog(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "Daily Gift", "TXT_NO_60018");
  auto& award = dialog.node().With<ActivityDialog>();
  // Day 1 gets TXT_NO_60011 and day 7 TXT_NO_60017, each stored one place lower, as Load reads
  // them.
  for (int day = 1; day <= kDays; ++day) award.m_languages[day - 1] = fmt::format("TXT_NO_6001{}", day);
  auto& stage = ui::AddBox(dialog.body(), "Stage").Size(300, 300);
  // Only the rays' node is kept for PlayAni to turn. The gem is their sibling on the stage, not
  // their child, so it stays upright while they spin.
  award.m_img_circle = kit::AddRays(stage, 300, kit::kYellow).node();
  ui::AddImage(stage, "Gem", "kit/gem").Size(150, 150).Touchable(false);
  award.m_txt_awards = kit::AddHeadline(dialog.body(), "Awards", "+0", kit::kTitleText);
  award.m_txt_day = AddPackText(dialog.body(), "Day", "TXT_NO_60011", 44);
  award.m_txt_day->Tint(kit::kSoftInk);
  award.m_button =
      PackButton(dialog.body(), "OK", "TXT_NO_10030").OnClick(award, &ActivityDialog::OnClickButton).node();
  return award;
}

}  // namespace kk::puzzle_pack
