/*
 * Builds cards over a dimmed screen and brief notices, and animates both. A dialog follows its
 * node: activating it runs OnEnable, which plays the pop, and Close shrinks and fades the card
 * before it deactivates the node. Both use animation_, so starting one kills the other, and
 * closing_ marks a node that is still active but on its way out. Toast stands apart, with a canvas
 * of its own that its sequence destroys at the end.
 */
#include "kit/dialog.h"

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "kit/sounds.h"

namespace kk::kit {
namespace {

constexpr float kCardWidth = 940;
constexpr float kShrunk = 0.82f;
constexpr int kToastOrder = 500;

// A finished toast destroys its node without clearing this, so Toast counts on the Ref testing
// false by then.
Ref<Node> currentToast;

}  // namespace

ui::Text& Dialog::AddMessage(std::string text) {
  return AddLabel(body(), "Message", std::move(text)).Tint(kSoftInk).Width(kContentWidth);
}

ui::Image& Dialog::AddPicture(Sprite sprite, float height) {
  return ui::AddImage(body(), "Picture", std::move(sprite)).KeepAspect().Size(kContentWidth, height);
}

ui::Row& Dialog::AddRow(std::string name) { return ui::AddRow(body(), std::move(name), 28); }

ui::Button& Dialog::AddCloseButton() {
  auto& button =
      AddRoundButton(body(), "Close", "kit/icon_close", Tone::Coral).Anchor(ui::TopRight, {20, 24});
  button.With<ui::IgnoreLayout>();
  return button.OnClick(*this, &Dialog::Close);
}

void Dialog::Open() {
  // In mid-close the node is still active, so activating it would not run OnEnable. Deactivating
  // it first stops the fade through OnDisable; closed is not raised then.
  if (closing_) node().SetActive(false);
  node().MoveToLast();
  node().SetActive(true);
}

void Dialog::Close() {
  if (!open()) return;
  closing_ = true;
  group_->interactable = false;
  Animate(0, kShrunk, 0.12s, Ease::InQuad).OnComplete(*this, [this] {
    node().SetActive(false);
    closing_ = false;
    // Comes last, so that a handler that opens the dialog again finds it fully closed.
    closed();
  });
}

void Dialog::SetPop(float from, float over, Seconds grow, Seconds settle, bool sound) {
  pop_ = Pop{from, over, grow, settle, sound};
}

void Dialog::OnEnable() {
  group_->interactable = true;
  group_->SetAlpha(0);
  if (!pop_) {
    body_->node().SetLocalScale(kShrunk);
    Animate(1, 1, 0.28s, Ease::OutBack);
    PlaySound("kit/open", 0.7f);
    return;
  }
  body_->node().SetLocalScale(pop_->from);
  animation_.Kill();
  animation_ = Sequence(*this)
                   .Then(tween::Scale(body_->node(), pop_->over, pop_->grow))
                   .With(tween::Fade(group_, 1, std::min<Seconds>(pop_->grow, 0.15s)))
                   .Then(tween::Scale(body_->node(), 1, pop_->settle).Ease(Ease::InOutBack))
                   .InRealTime();
  if (pop_->sound) PlaySound("kit/open", 0.7f);
}

void Dialog::OnDisable() {
  animation_.Kill();
  // If a parent goes inactive in mid-close, the node's own flag is still set and the dialog would
  // come back with the parent, so the close is finished here.
  if (std::exchange(closing_, false)) node().SetActive(false);
}

// The fade never outlasts the scaling: closing in 0.12 s fades in 0.12 s, while opening in 0.28 s
// fades in 0.15 s.
Tween Dialog::Animate(float alpha, float scale, Seconds duration, Ease ease) {
  animation_.Kill();
  return animation_ = Sequence(*this)
                          .Then(tween::Scale(body_->node(), scale, duration).Ease(ease))
                          .With(tween::Fade(group_, alpha, std::min<Seconds>(duration, 0.15s)))
                          .InRealTime();
}

Dialog& AddDialog(ui::NodeArg parent, std::string name, std::string title) {
  // Hidden before Dialog is attached, since OnEnable uses group_ and body_, which are set only
  // below.
  auto& group = ui::AddGroup(parent, std::move(name)).Hidden();
  ui::AddColor(group, "Dimmer", kDimmer);
  auto& dialog = group.With<Dialog>();
  dialog.group_ = group;
  dialog.body_ =
      AddCard(group, "Card").Width(kCardWidth).With<ui::Column>().Spacing(32).Padding({60, 92, 60, 68});
  dialog.title_ = AddLabel(dialog.body(), "Title", std::move(title), kTitleText).Size(680, 110);
  return dialog;
}

void Toast(std::string text, Seconds duration) {
  if (currentToast) currentToast->Destroy();
  auto& canvas = ui::AddCanvas(scenes::Active(), "Toast", kToastOrder);
  currentToast = canvas.node();

  auto& pill = ui::AddImage(canvas, "Pill", "kit/rounded").Tint(kInk.WithAlpha(0.94f)).Touchable(false);
  pill.Width(860).With<ui::Column>().Padding(34);
  ui::AddText(pill, "Notice", std::move(text), 44).Width(780);
  pill.Anchor(ui::Bottom, {0, 300});

  auto& group = pill.With<ui::Group>(0.f);
  Sequence(canvas)
      .Then(tween::Fade(group, 1, 0.15s))
      .With(tween::MoveAnchoredY(pill, 40, 0.3s).Relative().Ease(Ease::OutBack))
      .Wait(duration)
      .Then(tween::Fade(group, 0, 0.3s))
      .InRealTime()
      .OnComplete(canvas.node(), [&canvas] { canvas.node().Destroy(); });
}

}  // namespace kk::kit
