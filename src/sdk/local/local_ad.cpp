/*
 * Plays the banners and full-screen ads of an ad network on the device itself. Each request is
 * recorded first, and the recorded outcome decides what a step queued with Later raises
 * afterwards. A banner goes from Load through Arrive to SetVisible, which makes its card, while a
 * full-screen ad goes from Show to Open. Queued steps are wrapped in Held, so an ad its owner has
 * let go still lives until they have run.
 */
#include "sdk/local/local_ad.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/device/network.h"
#include "sdk/local/cards.h"

namespace kk::sdk {

Outcome LocalAdNetwork::RecordAd(std::string_view verb, AdFormat format, std::string detail) {
  return Record(fmt::format("{} {}", verb, Name(format)), std::move(detail));
}

Outcome LocalAdNetwork::RecordLoad(AdFormat format, const std::string& unit) {
  const Outcome outcome = RecordAd("load", format, unit);
  // Being offline turns only a success into `Fail`: a scripted `Empty` stays `Empty` even without
  // a network.
  return outcome == Outcome::Succeed && !(available && device::IsOnline()) ? Outcome::Fail : outcome;
}

LocalBannerView::LocalBannerView(LocalAdNetwork& network, std::string unit, BannerLayout layout, bool visible,
                                 std::string_view positionName)
    : LocalAd(network, layout.format, std::move(unit)), layout(layout), visible_(visible) {
  if (positionName.empty()) positionName = Name(layout.position);
  std::string detail = fmt::format("{} {}", unit_, positionName);
  if (layout.position == AdPosition::Custom) detail += fmt::format(" {} {}", layout.x, layout.y);
  if (layout.adaptive) detail += " adaptive";
  network_.RecordAd("create", format_, std::move(detail));
}

void LocalBannerView::Load() {
  const Outcome outcome = network_.RecordLoad(format_, unit_);
  if (outcome != Outcome::Never) network_.Later(Held([this, outcome] { Arrive(outcome); }));
}

void LocalBannerView::Arrive(Outcome outcome) {
  // Destroy may have been called since the load was queued, and a late arrival must not set
  // loaded_ again.
  if (destroyed_) return;
  if (outcome != Outcome::Succeed) return network_.Raise(events_.loadFailed, LocalAdNetwork::kNoFill);
  loaded_ = true;
  network_.Raise(events_.loaded);
  // A frame later, so that a banner that is hidden on arrival is never seen or paid for.
  network_.Later(Held([this] { SetVisible(visible_); }));
}

void LocalBannerView::Show() {
  Record("show");
  SetVisible(true);
}

void LocalBannerView::Hide() {
  Record("hide");
  SetVisible(false);
}

void LocalBannerView::SetVisible(bool visible) {
  visible_ = visible;
  // The card is made once, when the banner is first both wanted and loaded, so a repeated Load or
  // Show brings no second impression. Until then visible_ just keeps the wish.
  if (card_) {
    card_->SetActive(visible);
  } else if (visible && loaded_) {
    card_ = MakeBannerCard(layout, background, Held([this] { network_.Raise(events_.clicked); }));
    network_.Later(Held([this] { ReportImpression(); }));
  }
}

void LocalBannerView::Destroy() {
  Record("destroy");
  destroyed_ = true;
  loaded_ = false;
  events_ = {};
  if (card_) card_->Destroy();
  card_ = nullptr;
}

LocalFullScreenAd::LocalFullScreenAd(LocalAdNetwork& network, AdFormat format, std::string unit)
    : LocalAd(network, format, std::move(unit)) {
  loaded_ = true;
}

bool LocalFullScreenAd::CanShow() const { return loaded_ && !used_ && network_.available; }

void LocalFullScreenAd::Show(std::function<void()> onReward) {
  const Outcome outcome = Record("show");
  // Must come before used_ is set, as CanShow is false from then on.
  const bool opens = outcome == Outcome::Succeed && CanShow();
  used_ = true;
  if (outcome == Outcome::Never) return;
  network_.Later(Held([this, opens, onReward] {
    // Shows of two ads in one frame can both pass CanShow; the first to run takes the screen and
    // the second fails here.
    if (opens && !ScreenIsTaken()) return Open(onReward);
    network_.Raise(events_.failedToOpen, LocalAdNetwork::kDisplayFailed);
  }));
}

void LocalFullScreenAd::Open(const std::function<void()>& onReward) {
  Trace("ad", Name(format_));
  ShowAdCard(format_, {.clicked = Held([this] { network_.Raise(events_.clicked); }),
                       .rewarded = Held([this, onReward] { network_.Raise(onReward); }),
                       .closed = Held([this] { network_.Raise(events_.closed); })});
  network_.Raise(events_.opened);
  ReportImpression();
}

void LocalFullScreenAd::Destroy() {
  Record("destroy");
  // Ends response() as well, which answers by this flag.
  loaded_ = false;
}

}  // namespace kk::sdk
