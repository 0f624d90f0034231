/*
 * Draws test ads and a consent form with the game's own UI, each on a persistent canvas above the
 * scene. Full-screen cards carry a `Takeover`, which suspends the game while it is enabled and by
 * which the two screen queries tell what is showing. Their buttons first destroy the card and then
 * report to the caller, so the game is running again when the callback starts. Banners carry no
 * `Takeover`, so the game goes on beneath them.
 */
#include "sdk/local/cards.h"

#include <cmath>

#include "engine/core.h"
#include "engine/core/engine.h"
#include "engine/input/capture.h"
#include "engine/ui/ui.h"

namespace kk::sdk {
namespace {

constexpr int kBannerOrder = 30'000;
// Higher than the banners' order, so that a full-screen card covers a banner that is still up.
constexpr int kTakeoverOrder = 31'000;

constexpr Color kNight = Color::Hex(0x2b2f55);
constexpr Color kDusk = Color::Hex(0x171a33);
constexpr Color kSlate = Color::Hex(0x4a5085);
constexpr Color kMist = Color::Hex(0xc9cdf0);
constexpr Color kPaper = Color::Hex(0xfffaf2);
constexpr Color kSun = Color::Hex(0xffc247);
constexpr Color kMint = Color::Hex(0x7fe0b4);

constexpr float kMargin = 40;
constexpr float kButtonHeight = 132;
constexpr float kPixelsPerDp = 2.7f;
constexpr Vec2 kBannerDp{320, 50};
constexpr Vec2 kAdaptiveBannerDp{400, 60};
constexpr Vec2 kRectangleDp{300, 250};

constexpr char kPlate[] = "sdk/plate";
constexpr char kPicture[] = "sdk/card";
constexpr char kTitle[] = "Test ad";
constexpr char kTagline[] = "Nothing to buy. Enjoy the view.";

/// Takes input, time and focus from the game, as another app's window in front of it would.
class Takeover final : public Component {
 public:
  // Set on enable and not cleared on disable: `ScreenIsTaken` counts on the reference turning
  // empty once the node is destroyed.
  static inline auto& current = PerRun<Ref<Takeover>>();

  void Dismiss() { node().DestroyNow(); }

 private:
  void OnAttach() override { node().With<InputCapture>(); }

  void OnEnable() override {
    current = *this;
    timing::SetSuspended(true);
    lifecycle::SetFocused(false);
  }

  void OnDisable() override {
    timing::SetSuspended(false);
    // While the app is quitting, focus is not handed back, so the game does not act as if it had
    // been resumed.
    if (!lifecycle::IsQuitting()) lifecycle::SetFocused(true);
  }
};

/// Counts down to the reward, and pays it.
class RewardMeter final : public Component {
 public:
  Ref<ui::Image> bar;
  Ref<ui::Text> caption;
  std::function<void()> pay;

 private:
  void OnFrame() override {
    // Real time, because the `Takeover` on the same card has suspended the game's own.
    watched_ += timing::RealDelta();
    bar->SetFillAmount(watched_ / kRewardTime.count());
    if (watched_ < kRewardTime.count()) {
      // Rounds up, so that 4.2 seconds left reads "5 s" and the caption does not show 0 while
      // there is still time to wait.
      return caption->SetText(fmt::format("Reward in {} s", std::ceil(kRewardTime.count() - watched_)));
    }
    caption->SetText("Reward earned");
    // Stops further frames before paying, so the reward is paid once.
    SetEnabled(false);
    pay();
  }

  float watched_ = 0;
};

ui::Canvas& AddOverlay(std::string_view name, int order) {
  ui::Canvas& canvas = ui::AddCanvas(scenes::Active(), std::string(name), order);
  // The canvas is made in the active scene but has to outlive it, so that a scene change does not
  // take the ad or form away.
  canvas.node().MakePersistent();
  return canvas;
}

ui::Button& AddPill(ui::NodeArg parent, const std::string& label, float width, Color face, Color ink) {
  ui::Button& button = ui::AddButton(parent, label, kPlate).Size(width, kButtonHeight).Tint(face);
  ui::AddText(button, "Label", label, 52).Stretch({32, 16}).Tint(ink);
  return button;
}

// The meter lives on the card's canvas, so closing the card before the time is up destroys it and
// `pay` is not called.
void AddRewardMeter(ui::NodeArg parent, std::function<void()> pay) {
  ui::Image& track =
      ui::AddImage(parent, "Reward", kPlate).Size(840, 28).At(0, 590).SliceScale(0.21f).Tint(kSlate);
  auto& meter = track.With<RewardMeter>();
  meter.bar = ui::AddImage(track, "Bar", kPlate)
                  .Stretch()
                  .SliceScale(0.21f)
                  .Tint(kMint)
                  .Filled(ui::Fill::FromLeft, 0);
  meter.caption = ui::AddText(track, "Caption", "", 48).Size(840, 70).At(0, 64).Tint(kWhite);
  meter.pay = std::move(pay);
}

// Turns dp into canvas units: a plain banner of 320 by 50 dp becomes 864 by 135. A rectangle
// ignores `adaptive`.
Vec2 BannerSize(const BannerLayout& layout) {
  if (layout.format == AdFormat::Rectangle) return kRectangleDp * kPixelsPerDp;
  return (layout.adaptive ? kAdaptiveBannerDp : kBannerDp) * kPixelsPerDp;
}

void Place(ui::Button& banner, const BannerLayout& layout) {
  // In the order of `AdPosition`, whose value is the index. The last entry serves `Custom`, which
  // is measured from the top left corner.
  constexpr Vec2 kAnchors[] = {ui::TopLeft,    ui::Top,    ui::TopRight,    ui::Center,
                               ui::BottomLeft, ui::Bottom, ui::BottomRight, ui::TopLeft};
  // The layout's y runs down and the canvas's runs up, hence the minus: a custom 10, 20 dp becomes
  // 27, -54. Other positions ignore x and y.
  const Vec2 offset =
      layout.position == AdPosition::Custom ? Vec2(layout.x, -layout.y) * kPixelsPerDp : Vec2(0);
  banner.Size(BannerSize(layout)).Anchor(kAnchors[static_cast<int>(layout.position)], offset);
}

}  // namespace

bool ScreenIsTaken() { return bool(Takeover::current); }

// The consent form takes the screen too, so the canvas's name tells the two apart.
bool AdCardOnScreen() { return Takeover::current && Takeover::current->node().name() == kAdCardName; }

void ShowAdCard(AdFormat format, AdCardEvents events) {
  Assemble([&] {
    ui::Canvas& canvas = AddOverlay(kAdCardName, kTakeoverOrder);
    auto& takeover = canvas.node().With<Takeover>();
    ui::AddColor(canvas, "Backdrop", kWhite).Gradient(kNight, kDusk);

    // An offset down from the canvas's top edge, below any cutout: with a height of 2400 and a
    // safe area ending at 2300, it is -100 - 40 = -140.
    const float top = screen::SafeArea().max.y - screen::Height() - kMargin;
    ui::AddText(canvas, "Format", fmt::format("Ad \u00b7 {}", Name(format)), 44)
        .Height(kButtonHeight)
        .Anchor(ui::TopLeft, {kMargin * 1.5f, top})
        .Tint(kMist);
    AddPill(canvas, "Close", 260, kSlate, kWhite)
        .Anchor(ui::TopRight, {-kMargin, top})
        .OnClick(takeover, [&takeover, closed = events.closed] {
          // `closed` is reported for every format, whether or not a reward was earned. Dismissing
          // comes first, so the callback finds time and focus restored.
          takeover.Dismiss();
          closed();
        });

    ui::AddImage(canvas, "Picture", kPicture).At(0, 110);
    ui::AddText(canvas, "Title", kTitle, 104).At(0, -420).Tint(kWhite);
    ui::AddText(canvas, "Tagline", kTagline, 48).At(0, -530).Tint(kMist);
    AddPill(canvas, "Learn more", 520, kSun, kDusk).At(0, -700).OnClick(takeover, events.clicked);
    if (format == AdFormat::Rewarded) AddRewardMeter(canvas, events.rewarded);
  });
}

// The caller has to keep the returned node to remove the banner, since nothing here takes it down,
// not even a click.
Ref<Node> MakeBannerCard(const BannerLayout& layout, Color background, std::function<void()> clicked) {
  const bool rectangle = layout.format == AdFormat::Rectangle;
  Ref<Node> root;
  Assemble([&] {
    ui::Canvas& canvas = AddOverlay(rectangle ? kRectangleCardName : kBannerCardName, kBannerOrder);
    // Handed out through a local, so `Assemble` must have run this function before it returns.
    root = canvas.node();
    ui::Button& banner = ui::AddButton(ui::AddSafeArea(canvas), "Ad").OnClick(canvas, clicked);
    // Keeps the banner at full size while it is pressed.
    banner.pressedScale = 1;
    Place(banner, layout);
    ui::AddColor(banner, "Background", background);
    // Inset by 4 on each side, so the background colour shows as a thin frame.
    ui::AddColor(banner, "Face", kNight).Stretch(4);

    if (rectangle) {
      ui::AddImage(banner, "Picture", kPicture).Size(440, 440).Anchor(ui::Top, {0, -kMargin});
      ui::AddText(banner, "Title", kTitle, 68).Anchor(ui::Bottom, {0, 90}).Tint(kWhite);
      ui::AddText(banner, "Tagline", kTagline, 38).Anchor(ui::Bottom, {0, kMargin}).Tint(kMist);
    } else {
      ui::AddImage(banner, "Picture", kPicture).Size(104, 104).Anchor(ui::Left, {20, 0});
      ui::AddText(banner, "Title", kTitle, 48).Anchor(ui::Left, {150, 24}).Tint(kWhite);
      ui::AddText(banner, "Tagline", kTagline, 34).Anchor(ui::Left, {150, -26}).Tint(kMist);
    }
  });
  return root;
}

void ShowConsentForm(std::function<void(bool)> done) {
  Assemble([&] {
    ui::Canvas& canvas = AddOverlay(kConsentFormName, kTakeoverOrder);
    auto& takeover = canvas.node().With<Takeover>();
    ui::AddColor(canvas, "Dimmer", kDusk.WithAlpha(0.75f));

    ui::Image& sheet = ui::AddImage(canvas, "Sheet", kPlate).Size(920, 960).Tint(kPaper);
    ui::AddImage(sheet, "Picture", kPicture).Size(220, 220).Anchor(ui::Top, {0, -64});
    ui::AddText(sheet, "Title", "Your privacy", 72).At(0, 116).Tint(kNight);
    ui::AddText(
        sheet, "Body",
        "This app is free because it shows ads. May the ad network use data from this device to choose them?",
        46)
        .Size(780, 260)
        .At(0, -84)
        .Tint(kSlate);

    // Makes one handler per button, each with its own copy of `done`. Either one destroys the form
    // before answering, so the player answers once, and there is no way to close it without a
    // choice.
    const auto answer = [&takeover, done](bool allowed) {
      return [&takeover, done, allowed] {
        takeover.Dismiss();
        done(allowed);
      };
    };
    AddPill(sheet, "Refuse", 380, kMist, kDusk)
        .Anchor(ui::BottomLeft, {64, 64})
        .OnClick(takeover, answer(false));
    AddPill(sheet, "Allow", 380, kSun, kDusk)
        .Anchor(ui::BottomRight, {-64, 64})
        .OnClick(takeover, answer(true));
  });
}

}  // namespace kk::sdk
