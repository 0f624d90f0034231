/*
 * Builds the pack's dialogs and connects their buttons to the player state, the sound and the
 * language. A Utils call finds the dialog manager's canvas, has a Make function build the dialog
 * there, fills it in and hands it to the manager to show; without a manager nothing opens. Click
 * handlers read or change the shared singletons and close through the manager, which takes the
 * dialog's component with it. The back key takes the same way: it goes to an open dialog before
 * the page's own action.
 */
#include "puzzle_pack/core/utils.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "shell/home.h"

namespace kk::puzzle_pack {
namespace {

/// Where a dialog is built: the manager's canvas. Null without a manager, and then nothing opens.
Node* DialogParent() {
  const Ref<DialogManager> manager = DialogManager::GetInstance();
  if (!manager) return nullptr;
  return manager->m_parent ? manager->m_parent.get() : &manager->node();
}

// Uses the manager unchecked, so call it only after DialogParent has returned a canvas.
void Open(kit::Dialog& dialog, bool isIgnoreBack = false) {
  DialogManager::GetInstance()->show(dialog, isIgnoreBack);
}

// Works only for a component that sits on the dialog's own node, which is where the Make functions
// here put theirs.
kit::Dialog& DialogOf(Component& component) { return *component.node().Get<kit::Dialog>(); }

void CloseTop() {
  if (const Ref<DialogManager> manager = DialogManager::GetInstance()) manager->Close();
}

// A language's place in the table below is also its toggle's index and its key in `m_dicts`. A new
// entry or another order therefore needs the matching case in SettingLanguage::SelectLanguage, and
// the size of the grid in MakeSettingLanguage counts on the number of entries.
struct LanguageChoice {
  int id;
  const char* name;
};
/// Toggle by toggle; each name in its own language, so that a player finds theirs whatever is shown.
constexpr LanguageChoice kLanguages[] = {{10, "English"},   {6, "简体中文"},   {41, "繁體中文"},
                                         {20, "Indonesia"}, {28, "Português"}, {22, "日本語"},
                                         {30, "Русский"}};

}  // namespace

void Localise(ui::Text& text, std::string id) {
  text.node().Ensure<LanguageComponent>().SetText(std::move(id));
}

kit::Dialog& PackDialog(ui::NodeArg parent, std::string name, std::string titleId) {
  // The id is used twice: GetText needs it here, so it may be moved away only in the next line.
  auto& dialog = kit::AddDialog(parent, std::move(name), Language::GetText(titleId));
  Localise(dialog.title(), std::move(titleId));
  return dialog;
}

ui::Button& PackButton(ui::NodeArg parent, std::string name, std::string textId, kit::Tone tone) {
  auto& button = kit::AddTextButton(parent, std::move(name), Language::GetText(textId), tone);
  Localise(button.label(), std::move(textId));
  return button;
}

// Utils.

void Utils::ShowConfirm(std::function<void()> confirmCallFunc, const std::string& text, bool /*isID*/) {
  Node* parent = DialogParent();
  if (!parent) return;
  Confirm& confirm = MakeConfirm(*parent, false);
  confirm.SetType(Confirm::ConfirmType::OK);
  // The callers pass text ids.
  confirm.SetText(text, true);
  confirm.SetCallFunc(std::move(confirmCallFunc), {});
  Open(DialogOf(confirm));
}

void Utils::ShowConfirmOrCancel(std::function<void()> confirmCallFunc, std::function<void()> cancelConfirm,
                                const std::string& text, bool /*isID*/) {
  Node* parent = DialogParent();
  if (!parent) return;
  Confirm& confirm = MakeConfirm(*parent, false);
  // The text is taken as an id whatever the caller passes for the last parameter, as in
  // ShowConfirm.
  confirm.SetText(text, true);
  confirm.SetCallFunc(std::move(confirmCallFunc), std::move(cancelConfirm));
  Open(DialogOf(confirm));
}

void Utils::ShowVideoConfirm(int value, const std::string& txtID, Confirm::ConfirmType type) {
  Node* parent = DialogParent();
  if (!parent) return;
  Confirm& confirm = MakeConfirm(*parent, true);
  confirm.SetText(txtID, true);
  confirm.SetValue(value);
  confirm.SetType(type);
  // Confirming runs a function that does nothing, and there is none at all for cancelling; the
  // caller passes only the amount, the text and the type.
  confirm.SetCallFunc([] {}, {});
  Open(DialogOf(confirm));
}

// The result belongs to the dialog's node and must not be used once the dialog has closed; it is
// null when there is no canvas to build on. Handlers and score are set before the dialog is shown.
Pause* Utils::ShowPause(int score, std::function<void()> homeCallFunc, std::function<void()> refreshCallFunc,
                        std::function<void()> continueCallFunc) {
  Node* parent = DialogParent();
  if (!parent) return nullptr;
  Pause& pause = MakePause(*parent);
  pause.OnClickHomeHandle = std::move(homeCallFunc);
  pause.OnClickRefreshHandle = std::move(refreshCallFunc);
  pause.OnClickContinueHandle = std::move(continueCallFunc);
  pause.SetScore(score);
  Open(DialogOf(pause));
  return &pause;
}

void Utils::ShowSetting() {
  if (Node* parent = DialogParent()) Open(DialogOf(MakeSetting(*parent)));
}

void Utils::ShowLevelUp() {
  // Only OK closes it, so that the back key cannot lose the level's gems.
  if (Node* parent = DialogParent()) Open(DialogOf(MakeLevelUp(*parent)), true);
}

void Utils::ShowWinAds() {
  if (Node* parent = DialogParent()) Open(DialogOf(MakeADSimulator(*parent)));
}

// An open dialog takes the press even when it ignores the back key, so `action` never runs
// underneath it.
void Utils::AndroidBack(const std::function<void()>& action) {
  const Ref<DialogManager> manager = DialogManager::GetInstance();
  if (manager && manager->IsShow()) {
    if (!manager->isIgnoreBack()) manager->Close();
  } else if (action) {
    action();
  }
}

void Utils::BackListener(const Ref<Node>& activty, const std::function<void()>& action) {
  // One press is one step: whatever answered it first, a dialog's manager or another page, is the only one.
  if (!activty || !activty->active() || !input::KeyUp(Key::Back) || shell::BackKeyOwner::AnsweredNow())
    return;
  AndroidBack(action);
  // Marked as answered even when the dialog ignored the press or there was no action, so that no
  // other listener takes the same press.
  shell::BackKeyOwner::Answered();
}

void Utils::ExitGame() { device::Quit(); }

// Pause.

void Pause::SetScore(int score) {
  if (!m_lb_score_value) return;
  // Thousands grouped by commas: 12,345.
  std::string digits = fmt::format("{}", score);
  // Commas go in from the right, so the places still to come do not shift: 1234567 becomes
  // "1234,567" at 4, then "1,234,567" at 1, and the loop ends. The test also keeps negative scores
  // out, where a comma could land right after the minus sign.
  if (score >= 1000) {
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  }
  m_lb_score_value->SetText(digits);
}

// Changes the caption beside the score, not the dialog's title.
void Pause::SetTitle(const std::string& id) {
  if (!m_lb_score) return;
  m_lb_score->With<LanguageComponent>().SetText(id);
}

void Pause::OnClickHome() {
  // The pack has no scene of its own to go home to: the caller's way home, then the dialog closes.
  auto home = OnClickHomeHandle;
  // Closing destroys the dialog and this component with it. The handler was copied to a local
  // beforehand, and nothing after this line may touch a member.
  CloseTop();
  if (home) home();
}

void Pause::OnClickRefresh() {
  if (GM::GetInstance().IsRandomStatus(50) && !OnClickRefreshHandle) return;
  // Unlike Home, the handler runs while the dialog is still up. The copy keeps the function alive
  // even if the handler brings this dialog down.
  auto refresh = OnClickRefreshHandle;
  if (refresh) refresh();
  CloseTop();
}

void Pause::OnClickContinue() {
  if (GM::GetInstance().IsRandomStatus(50) && !OnClickContinueHandle) return;
  auto resume = OnClickContinueHandle;
  if (resume) resume();
  CloseTop();
}

// Only builds the dialog. The score reads 0 and the three handlers are empty until ShowPause sets
// them.
Pause& MakePause(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "Pause Dialog", "TXT_NO_10003");
  auto& pause = dialog.node().With<Pause>();
  pause.m_lb_title = dialog.title();
  auto& score = dialog.AddRow("Score");
  // Room for the longest language's caption, which otherwise shrinks to the width of the first.
  pause.m_lb_score = AddPackText(score, "Caption", "TXT_NO_10045", kit::kBodyText)
                         .Size(400, 90)
                         .Align(ui::Right)
                         .Tint(kit::kInk);
  pause.m_lb_score_value = kit::AddLabel(score, "Value", "0", kit::kTitleText).Size(260, 90).Align(ui::Left);
  pause.m_btn_continue =
      PackButton(dialog.body(), "Continue", "TXT_NO_10004").OnClick(pause, &Pause::OnClickContinue).node();
  pause.m_btn_refresh = PackButton(dialog.body(), "Restart", "TXT_NO_10005", kit::Tone::Blue)
                            .OnClick(pause, &Pause::OnClickRefresh)
                            .node();
  pause.m_btn_home = PackButton(dialog.body(), "Home", "TXT_NO_10006", kit::Tone::Coral)
                         .OnClick(pause, &Pause::OnClickHome)
                         .node();
  return pause;
}

// Settings.

void Setting::OnStart() {
  // MakeSetting builds both switches turned on; the stored states reach them through InitUI.
  audioManager = AudioManagerConnect::GetInstance();
  InitUI();
}

// Sets both switches from the stored states, where 1 is on. It also runs inside the switches' own
// OnChanged handlers, so setting them here must not raise that event again. Without an audio
// manager they stay as they are.
void Setting::InitUI() {
  const Ref<AudioManagerConnect> audio = audioManager ? audioManager : AudioManagerConnect::GetInstance();
  if (!audio) return;
  if (m_img_music_switch) m_img_music_switch->On(audio->Switch_bg() == 1);
  if (m_img_effect_switch) m_img_effect_switch->On(audio->Switch_eff() == 1);
}

// Goes by the stored state rather than by the switch, and starts or stops the music along with it.
// If the two ever disagree, the InitUI at the end brings the switch back in line.
void Setting::OnClickMusicBtn() {
  const Ref<AudioManagerConnect> audio = audioManager ? audioManager : AudioManagerConnect::GetInstance();
  if (!audio) return;
  if (audio->Switch_bg() == 1) {
    audio->SetMusicSwitch(0);
    audio->StopBgMusic();
  } else {
    audio->SetMusicSwitch(1);
    audio->PlayBgMusic();
  }
  InitUI();
}

void Setting::OnClickEffectBtn() {
  const Ref<AudioManagerConnect> audio = audioManager ? audioManager : AudioManagerConnect::GetInstance();
  if (!audio) return;
  audio->SetEffectSwitch(audio->Switch_eff() != 1 ? 1 : 0);
  InitUI();
}

void Setting::OnClickLanguage() {
  if (Node* parent = DialogParent()) Open(DialogOf(MakeSettingLanguage(*parent)));
}

void Setting::OnClickClose() {
  CloseTop();
  // The dialog is gone by now, so the audio manager is fetched anew instead of being read from the
  // member `audioManager`.
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_button");
}

Setting& MakeSetting(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "Settings Dialog", "TXT_NO_10009");
  auto& setting = dialog.node().With<Setting>();
  // The cross goes through the manager, which destroys the dialog, and plays the pack's click.
  auto& cross = kit::Silent(dialog.AddCloseButton());
  cross.onClick.Clear();
  cross.OnClick(setting, &Setting::OnClickClose);
  const auto row = [&](const char* name, const char* icon, const char* textId) -> ui::Toggle& {
    auto& line = kit::AddSettingRow(dialog.body(), name, icon, Language::GetText(textId));
    // Relies on the kit's row having a child named "Caption" with a text on it; the result is used
    // unchecked.
    Localise(*line.node().Find("Caption")->Get<ui::Text>(), textId);
    return kit::AddSwitch(line, "Switch", true).Anchor(ui::Right, {-40, 0});
  };
  // A switch flips itself when tapped; the handlers then show what the pack stored.
  setting.m_img_music_switch = row("Music", "kit/icon_music", "TXT_NO_10010");
  setting.m_img_music_switch->OnChanged(setting, [&setting](bool) { setting.OnClickMusicBtn(); });
  setting.m_img_effect_switch = row("Effects", "kit/icon_sound_on", "TXT_NO_10011");
  setting.m_img_effect_switch->OnChanged(setting, [&setting](bool) { setting.OnClickEffectBtn(); });
  PackButton(dialog.body(), "Language", "TXT_NO_10012", kit::Tone::Blue)
      .OnClick(setting, &Setting::OnClickLanguage);
  return setting;
}

// Languages.

void SettingLanguage::OnStart() {
  m_dicts.clear();
  // Links each toggle's index to its language id; until this has run, OnClickToggle finds no id
  // and sets nothing.
  for (int i = 0; i < std::ssize(kLanguages); ++i) m_dicts[i] = kLanguages[i].id;
  SelectLanguage();
}

// Shows the current language, whatever the toggles said before: all go off, then one goes on. Id
// 40 has no entry in the table and shares the toggle of 6; any id without a case falls to the
// first toggle, English.
void SettingLanguage::SelectLanguage() {
  for (const Ref<ui::Toggle>& toggle : m_toggles) {
    if (toggle) toggle->On(false);
  }
  int index = 0;
  switch (Language::GetInstance().Id()) {
    case 6:
    case 40: index = 1; break;
    case 41: index = 2; break;
    case 20: index = 3; break;
    case 28: index = 4; break;
    case 22: index = 5; break;
    case 30: index = 6; break;
    default: index = 0; break;
  }
  if (index < std::ssize(m_toggles) && m_toggles[index]) m_toggles[index]->On(true);
}

// Looks at the toggles instead of the argument and sets the language of each one that is on. The
// caller has to turn the others off first, or the last one on would win.
void SettingLanguage::OnClickToggle(bool /*isOn*/) {
  for (int i = 0; i < std::ssize(m_toggles); ++i) {
    if (m_toggles[i] && m_toggles[i]->isOn() && m_dicts.contains(i)) Language::GetInstance().Set(m_dicts[i]);
  }
}

void SettingLanguage::OnClickClose() { CloseTop(); }

SettingLanguage& MakeSettingLanguage(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "Language Dialog", "TXT_NO_10012");
  auto& languages = dialog.node().With<SettingLanguage>();
  // Through the manager, which destroys the dialog; the kit's click stays.
  auto& cross = dialog.AddCloseButton();
  cross.onClick.Clear();
  kit::Clicky(cross).OnClick(languages, &SettingLanguage::OnClickClose);
  // Seven choices in two columns take four rows: 4 * 136 + 3 * 14 = 586 high, and 2 * 370 + 20 =
  // 760 wide.
  auto& grid = ui::AddBox(dialog.body(), "Languages").Size(760, 4 * 136 + 3 * 14);
  grid.With<ui::Grid>(Vec2(370, 136), 2).Spacing(20, 14);
  for (const LanguageChoice& choice : kLanguages) {
    auto& button = kit::AddTextButton(grid, choice.name, choice.name, kit::Tone::Paper);
    button.label().FontSize(44);
    // The toggle shows the tick; the button under it takes the tap and turns it on.
    auto& toggle = ui::AddBox(button, "Toggle").Stretch().Touchable(false).With<ui::Toggle>();
    auto& tick = kit::AddIconBadge(button, "Chosen", "kit/icon_check", kit::Tone::Green);
    toggle.OnFace(tick.node());
    // Raises the toggle's OnChanged, where the choice is made; the button itself knows nothing of
    // languages.
    button.OnClick(languages, [self = Ref<ui::Toggle>(&toggle)] {
      if (self) self->SetOn(true);
    });
    // A tap turns this one on and the others off, as a group of toggles would.
    toggle.OnChanged(languages, [&languages, self = Ref<ui::Toggle>(&toggle)](bool on) {
      // Tapping the chosen one again keeps it chosen.
      if (!on) return languages.SelectLanguage();
      // Has to be done before OnClickToggle, which would otherwise find the former choice still
      // on.
      for (const Ref<ui::Toggle>& other : languages.m_toggles) {
        if (other && other != self) other->On(false);
      }
      languages.OnClickToggle(on);
      languages.SelectLanguage();
    });
    // Added in the table's order, which makes the index here the one used by SelectLanguage and
    // `m_dicts`.
    languages.m_toggles.emplace_back(&toggle);
  }
  return languages;
}

// Level up.

void LevelUp::InitUI() {
  const int lv = GM::GetInstance().Lv();
  if (m_txt_lv_value) m_txt_lv_value->SetText(fmt::format("{} {}", Language::GetText("TXT_NO_10002"), lv));
  const TPlayer* row = Configs::TPlayers.Find(lv);
  if (m_txt_awards) {
    if (row) m_txt_awards->SetText(fmt::format("+{}", row->Item));
    // The label's parent is the whole award row, so a level missing from the table hides the gem
    // along with the amount.
    m_txt_awards->node().parent()->SetActive(row != nullptr);
  }
  if (m_img_cirlce) {
    // The glow swells and fades over a second, rests a second, and again.
    Sequence(*m_img_cirlce)
        .Call(*this,
              [this] {
                // Each round has to begin by restoring size and opacity, because the last one left
                // the glow at 1.2 and invisible.
                m_img_cirlce->node().SetLocalScale(Vec3(0.8f));
                m_img_cirlce->SetColor(m_img_cirlce->color().WithAlpha(1));
              })
        .Then(tween::Fade(*m_img_cirlce, 0, 1s))
        .With(tween::Scale(&m_img_cirlce->node(), 1.2f, 1s))
        .Wait(1s)
        .Forever()
        .InRealTime();
  }
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_achive");
}

void LevelUp::OnClickOK() {
  // The gems are added at this tap, not when the dialog opens. The row is looked up again by the
  // current level, so the amount matches the one shown as long as the level has not changed in
  // between; without a row nothing is added.
  if (const TPlayer* row = Configs::TPlayers.Find(GM::GetInstance().Lv())) {
    GM::GetInstance().AddDiamond(row->Item, true);
  }
  // Game 2's board, when it comes, un-pauses here.
  CloseTop();
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_button");
}

LevelUp& MakeLevelUp(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "Level Up Dialog", "TXT_NO_10028");
  auto& up = dialog.node().With<LevelUp>();
  auto& badge = ui::AddBox(dialog.body(), "Badge").Size(300, 300);
  up.m_img_cirlce =
      ui::AddImage(badge, "Glow", "kit/glow").Size(300, 300).Tint(kit::kYellow).Touchable(false);
  ui::AddImage(badge, "Star", "kit/star_full").Size(220, 220).Touchable(false);
  up.m_txt_lv_value = dialog.AddMessage("");
  auto& gems = dialog.AddRow("Award");
  ui::AddImage(gems, "Gem", "kit/gem").Size(110, 110);
  up.m_txt_awards = kit::AddLabel(gems, "Amount", "+0", kit::kTitleText);
  // Silenced because OnClickOK plays the pack's own click.
  kit::Silent(PackButton(dialog.body(), "Collect", "TXT_NO_10029", kit::Tone::Gold))
      .OnClick(up, &LevelUp::OnClickOK);
  return up;
}

}  // namespace kk::puzzle_pack
