/*
 * Opens the pack's skin, shop, award and sign-in pages one at a time on a bare canvas and calls
 * their click handlers directly. The fixture supplies what the pages lean on: loaded tables,
 * started records, a dialog manager, a toast manager and a listener that collects the page names
 * raised. Each test puts gems, days or progress into the store or the records, presses, and then
 * checks the balance, the stored state, the top dialog and the last toast. State must be stored
 * before the page that shows it is opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/feed.h"
#include "engine/storage/store.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/pages/achive.h"
#include "puzzle_pack/pages/shop.h"
#include "puzzle_pack/pages/skin.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PackPagesTest : public EngineTest {
 protected:
  PackPagesTest() {
    // The tables are loaded before the records start, and the listener is in place before a page
    // can raise a name.
    EXPECT_TRUE(Configs::LoadConfig());
    StartRecords();
    manager.m_parent = ui::AddBox(canvas, "Dialogs").Stretch().node();
    GlobalEventHandle::OnClickPageButtonHandle.Add(
        manager, [this](const std::string& name, int) { raised.push_back(name); });
    Step();
  }
  // The records are reached through shared instances and would outlive the fixture, so they are
  // ended here to keep one test's gems and skins out of the next.
  ~PackPagesTest() override { EndRecords(); }

  // These members are initialised in this order before the constructor's body runs. The canvas
  // must stay first, because the manager and the toasts are built on it.
  ui::Canvas& canvas = ui::AddCanvas(scene(), "Canvas");
  DialogManager& manager = canvas.node().Add("Manager").With<DialogManager>();
  ToastManager& toasts = AddToasts(canvas);
  std::vector<std::string> raised;

  template <class Page>
  Page& Open(Page& page) {
    // Switches the page on and lets one frame pass before the test looks at it. The same page is
    // returned, so that making and opening fit in one expression.
    page.node().SetActive(true);
    Step();
    return page;
  }
  void PressBack() {
    // Press and release each get a frame of their own, so that a second call counts as a new press
    // and not as a key still held.
    input::feed::KeyDown(Key::Back);
    Step();
    input::feed::KeyUp(Key::Back);
    Step();
  }
  std::string LastToast() const { return toasts.ToastList.empty() ? "" : toasts.ToastList[0]->text->text(); }
  template <class T>
  Ref<T> Top() {
    // The result is empty while no dialog is open. Tests therefore assert on it before they reach
    // into the dialog, and ask again after a press instead of keeping the reference.
    return manager.Top() ? manager.Top()->node().Get<T>() : Ref<T>();
  }
  static std::string StatusOf(const Ref<Node>& item) {
    return item->Find("img_status")->Get<ui::Image>()->sprite().name();  // As baked: the file's name.
  }
};

TEST_F(PackPagesTest, ALockedSkinIsBoughtForItsGemsOrTriedForFreeAndEverySkinnedPartFollows) {
  Skin& page = Open(MakeSkinPage(canvas));
  auto& text = ui::AddText(canvas, "Skinned Text", "x");
  auto& painted = text.node().With<SkinComponent>();
  painted.m_isFont = true;
  // The entries go by skin, the first for skin 1 and the second for skin 2. White and gem show at
  // the start, black and coin once skin 2 is worn.
  painted.m_colors = {kWhite, kBlack};
  auto& picture = ui::AddImage(canvas, "Skinned Picture", "kit/gem");
  auto& swapped = picture.node().With<SkinComponent>();
  swapped.m_isSprite = true;
  swapped.m_sprites = {"kit/gem", "kit/coin"};
  Step();
  // Skins are numbered from 1 but the items from 0, so m_items[1] is skin 2.
  EXPECT_EQ(StatusOf(page.m_items[0]), "status_on");
  EXPECT_EQ(StatusOf(page.m_items[1]), "status_lock");

  // Too few gems: the toast, and the skin stays locked behind its open dialog.
  store::SetInt("LocalData_Diamond", 99);
  page.OnClickSkin(2);
  Step();
  ASSERT_TRUE(Top<SkinUnLock>());
  EXPECT_EQ(Top<SkinUnLock>()->m_skinPrice->text(), "100");
  Top<SkinUnLock>()->OnClickBuy();
  EXPECT_EQ(LastToast(), "Not enough gems");
  EXPECT_TRUE(manager.IsShow());
  // One number a skin: 0 is owned, 1 is locked, and 2, in the next test, is lent for a time.
  EXPECT_THAT(GM::GetInstance().GetSkinData(), ElementsAre(0, 1));

  store::SetInt("LocalData_Diamond", 130);
  // The refused purchase left its dialog open, so the same dialog is pressed again. 130 - 100
  // leaves 30 gems.
  Top<SkinUnLock>()->OnClickBuy();
  Step();
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(GM::GetInstance().Diamond(), 30);
  EXPECT_THAT(GM::GetInstance().GetSkinData(), ElementsAre(0, 0));
  EXPECT_EQ(store::GetInt("LocalData_SkinID"), 2);
  EXPECT_EQ(StatusOf(page.m_items[1]), "status_on");
  // The skin taken off is still owned, so it shows free and not locked.
  EXPECT_EQ(StatusOf(page.m_items[0]), "status_free");
  EXPECT_EQ(text.color(), kBlack);
  EXPECT_EQ(picture.sprite().name(), "coin");

  // An owned skin is worn at once, with no dialog.
  page.OnClickSkin(1);
  Step();
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(GM::GetInstance().SkinID(), 1);
  EXPECT_EQ(text.color(), kWhite);
  // There are only two skins, so 3 is out of range and the worn skin stays.
  page.OnClickSkin(3);
  EXPECT_EQ(GM::GetInstance().SkinID(), 1);
}

TEST_F(PackPagesTest, TheFreeTrialUnlocksTheSkinForTodayAndTheBackKeyLeavesThePageAfterItsDialog) {
  Skin& page = Open(MakeSkinPage(canvas));
  page.OnClickSkin(2);
  Step();
  ASSERT_TRUE(Top<SkinUnLock>());
  // The back key takes the dialog first, then the page.
  PressBack();
  EXPECT_FALSE(manager.IsShow());
  // The dialog used up the key: the page raised nothing and is still open for the next click.
  EXPECT_THAT(raised, IsEmpty());
  page.OnClickSkin(2);
  Step();
  Top<SkinUnLock>()->OnClickVedio();
  Step();
  // The 2 marks the skin as lent, and today's day number is kept beside it to tell when the loan
  // runs out. The balance stays at 0, since a trial costs no gems.
  EXPECT_THAT(GM::GetInstance().GetSkinData(), ElementsAre(0, 2));
  EXPECT_EQ(GM::GetInstance().GetSkinFreeTime(2), TodayNumber());
  EXPECT_EQ(GM::GetInstance().SkinID(), 2);
  EXPECT_EQ(GM::GetInstance().Diamond(), 0);
  PressBack();
  EXPECT_THAT(raised, ElementsAre("main"));
}

TEST_F(PackPagesTest, LeavingTheShopDuringAGameOffersAVideoOfFiveGems) {
  ShopConnect& shop = Open(MakeShopPage(canvas));
  // No game is saved yet, so the shop is left without an offer.
  PressBack();
  EXPECT_THAT(raised, ElementsAre("main"));
  EXPECT_FALSE(manager.IsShow());

  GM::GetInstance().SetSavedGameID(3);
  shop.OnClickReturn();
  // Leaving is raised as before; the offer comes on top of it and does not hold the page back.
  EXPECT_THAT(raised, ElementsAre("main", "main"));
  ASSERT_TRUE(Top<Confirm>());
  EXPECT_EQ(Top<Confirm>()->m_txt_value->text(), "5");
  EXPECT_EQ(Top<Confirm>()->m_type, Confirm::ConfirmType::VIDEO);
  manager.CloseAll();
  // Game 3 is still saved here, so it is the changed m_type alone that keeps the offer away.
  shop.m_type = 2;
  shop.OnClickReturn();
  EXPECT_FALSE(manager.IsShow());

  // The rows slide in from the left, one after another.
  shop.EntranceAni();
  EXPECT_TRUE(shop.isPlaying);
  Step();
  EXPECT_FALSE(shop.items[2]->activeSelf());
  // The second row has started by now and the third has not, which shows the delay between rows.
  // After another 0.4 seconds the third rests at x = 0 and isPlaying has gone back to false.
  RunFor(0.07s);
  EXPECT_TRUE(shop.items[1]->activeSelf());
  EXPECT_FALSE(shop.items[2]->activeSelf());
  RunFor(0.4s);
  EXPECT_FALSE(shop.isPlaying);
  EXPECT_NEAR(shop.items[2]->localPosition().x, 0, 0.5f);
}

TEST_F(PackPagesTest, AnAwardIsCollectedOnlyWhenReachedAndOnlyOnce) {
  Achive& page = MakeAchivePage(canvas);
  AchiveItem& level = *page.m_items[0];
  AchiveItem& merges = *page.m_items[1];
  Open(page);
  EXPECT_EQ(level.txt_src->text(), "1/5");
  merges.OnClickButton();
  EXPECT_EQ(LastToast(), "Not reached yet: keep going!");

  // Five merges reach the first stage; its ten gems come with the value dialog and the second stage shows.
  AchiveData::GetInstance().Add(2, 5, true);
  merges.BindDataToUI();
  EXPECT_EQ(merges.btn_get->image().color(), merges.m_btnColors[1]);
  merges.OnClickButton();
  EXPECT_EQ(GM::GetInstance().Diamond(), 10);
  ASSERT_TRUE(Top<Confirm>());
  EXPECT_EQ(Top<Confirm>()->m_txt_value->text(), "10");
  EXPECT_EQ(Top<Confirm>()->m_type, Confirm::ConfirmType::VIDEO2);
  // Progress carries over between stages: the five merges stay counted, now against a goal of 20.
  EXPECT_EQ(merges.txt_src->text(), "5/20");
  EXPECT_EQ(merges.img_icon->sprite().name(), "medal_2");
  EXPECT_EQ(merges.m_btn_txt->text(), "Claim");
  manager.CloseAll();

  // The last stage collected: the button says so, and a second tap only tells.
  AchiveData::GetInstance().Add(2, 45, true);
  merges.OnClickButton();
  manager.CloseAll();
  merges.OnClickButton();
  manager.CloseAll();
  EXPECT_EQ(GM::GetInstance().Diamond(), 60);
  EXPECT_EQ(merges.m_btn_txt->text(), "Done");
  EXPECT_EQ(merges.btn_get->image().color(), merges.m_btnColors[2]);
  merges.OnClickButton();
  EXPECT_EQ(LastToast(), "This award is already collected");
  EXPECT_EQ(GM::GetInstance().Diamond(), 60);
}

TEST_F(PackPagesTest, OpeningTheAwardsSlidesTheRowsUpOneAfterAnother) {
  Achive& page = MakeAchivePage(canvas);
  // The resting height is read before the page opens, because opening moves the rows down to -568
  // first.
  const float restY = page.m_items[3]->node().localPosition().y;
  Open(page);
  EXPECT_TRUE(page.m_items[0]->node().activeSelf());
  EXPECT_FALSE(page.m_items[3]->node().activeSelf());
  EXPECT_FLOAT_EQ(page.m_items[3]->node().localPosition().y, -568);
  RunFor(0.16s);
  EXPECT_TRUE(page.m_items[3]->node().activeSelf());
  // The rows start in turn: by 0.16 seconds the fourth is on its way while the sixth still waits.
  EXPECT_FALSE(page.m_items[5]->node().activeSelf());
  RunFor(0.4s);
  EXPECT_NEAR(page.m_items[3]->node().localPosition().y, restY, 0.5f);
}

TEST_F(PackPagesTest, ADayPaysOnlyWhileItIsReady) {
  // One number a day: 2 is collected, 1 is ready and 0 is still to come. Day 1 is thus done and
  // day 2 can be claimed.
  store::SetString("LocalData_SignData", "2,1,0,0,0,0,0");
  Activity& page = Open(MakeActivityPage(canvas));
  const auto label = [&](int day) {
    return page.m_items[day - 1]->Find("button/txt")->Get<ui::Text>()->text();
  };
  EXPECT_TRUE(page.m_items[0]->Find("img_finish")->activeSelf());
  EXPECT_EQ(label(1), "This reward is already claimed");
  EXPECT_EQ(label(2), "Claim");
  EXPECT_TRUE(page.m_items[1]->Find("button")->Get<ui::Button>()->interactable);
  EXPECT_FALSE(page.m_items[2]->Find("button")->Get<ui::Button>()->interactable);

  // Days already collected, and days not yet come, pay nothing however often they are pressed.
  page.OnClickButton(1);
  page.OnClickButton(1);
  page.OnClickButton(3);
  // The week has seven days, so 8 lies past its end and must be ignored like the others.
  page.OnClickButton(8);
  EXPECT_EQ(GM::GetInstance().Diamond(), 0);
  EXPECT_THAT(LoginData::GetSignInData(), ElementsAre(2, 1, 0, 0, 0, 0, 0));

  page.OnClickButton(2);
  // The first press turns the day from 1 to 2, so the second finds nothing ready and the 10 gems
  // are paid once.
  page.OnClickButton(2);
  EXPECT_EQ(GM::GetInstance().Diamond(), 10);
  EXPECT_THAT(LoginData::GetSignInData(), ElementsAre(2, 2, 0, 0, 0, 0, 0));
  EXPECT_TRUE(page.m_items[1]->Find("img_finish")->activeSelf());
  EXPECT_FALSE(page.m_items[1]->Find("button")->Get<ui::Button>()->interactable);
}

TEST_F(PackPagesTest, TheNoButtonCollectsTheReadyDayAndTheAwardDialogTurnsItsGlow) {
  store::SetString("LocalData_SignData", "2,2,1,0,0,0,0");
  Activity& page = Open(MakeActivityPage(canvas));
  page.ShowAwards(3);
  Step();
  const Ref<ActivityDialog> award = Top<ActivityDialog>();
  ASSERT_TRUE(award);
  EXPECT_EQ(award->m_txt_awards->text(), "+15");
  EXPECT_EQ(award->m_txt_day->text(), "Day 3");
  RunFor(1s);
  // One second of turning gives about 90 degrees; the margin of 2 allows for the frames' rounding.
  EXPECT_NEAR(award->m_img_circle->localEulerAngles().z, 90, 2);
  page.OnClickVideo();
  // Pressing the video button pays nothing by itself at this point; day 3 stays ready for the No
  // button, which pays its 15 gems and closes the dialog.
  EXPECT_EQ(GM::GetInstance().Diamond(), 0);
  page.OnClickNo();
  Step();
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(GM::GetInstance().Diamond(), 15);
  EXPECT_THAT(LoginData::GetSignInData(), ElementsAre(2, 2, 2, 0, 0, 0, 0));
  // Nothing ready: nothing happens.
  page.ShowAwards(3);
  Step();
  page.OnClickNo();
  // Day 3 is now collected, so No finds no ready day: it pays nothing and also leaves the dialog
  // open.
  EXPECT_TRUE(manager.IsShow());
  EXPECT_EQ(GM::GetInstance().Diamond(), 15);
}

}  // namespace
}  // namespace kk::puzzle_pack
