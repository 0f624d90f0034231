/*
 * Answers ad and consent requests locally, by the outcome scripted for each call. The direct
 * network hands its ad objects to the caller; the mediated one keeps ads by format and unit, and
 * views by unit, and passes their events to the subscriber of the format. Consent rests on a
 * remote setting and on an answer kept in the store, so CanRequestAds can change once the form has
 * been answered.
 */
#include "sdk/local/local_ad_networks.h"

#include <fmt/format.h>

#include "engine/storage/store.h"
#include "sdk/local/cards.h"
#include "sdk/remote_settings.h"

namespace kk::sdk {
namespace {

constexpr double kMicrosPerDollar = 1e6;

constexpr char kConsentAnswerKey[] = "ConsentFormAnswer";
// The numbers are saved in the store, so changing their order would change the meaning of answers
// already given.
enum ConsentAnswer { kUnasked, kAllowed, kRefused };

bool ConsentRequired() { return remoteSettings().GetInt("consentRequired", 0) == 1; }

std::optional<std::string> ErrorUnless(Outcome outcome, const char* message) {
  return outcome == Outcome::Succeed ? std::nullopt : std::optional<std::string>(message);
}

}  // namespace

void LocalDirectAds::Initialize(Options options, std::function<void(bool)> done) {
  const Outcome outcome = Record(
      "initialize",
      fmt::format("pause={} mainThread={}", options.pauseAppInBackground, options.raiseEventsOnMainThread));
  Answer(outcome, done, outcome == Outcome::Succeed);
}

std::shared_ptr<BannerView> LocalDirectAds::CreateBanner(const std::string& unit, BannerLayout layout) {
  return std::make_shared<LocalBannerView>(*this, unit, layout, /*visible=*/true);
}

void LocalDirectAds::Load(AdFormat format, const std::string& unit, std::function<void(AdLoad)> done) {
  const Outcome outcome = RecordLoad(format, unit);
  AdLoad load;
  if (outcome == Outcome::Succeed) {
    load.ad = std::make_shared<LocalFullScreenAd>(*this, format, unit);
  } else if (outcome != Outcome::Empty) {
    // An offline device ends here too, since RecordLoad has turned its success into `Fail`.
    load.error = kNoFill;
  }
  Answer(outcome, done, load);
}

void LocalMediatedAds::Initialize(const std::string&, std::function<void()> initialized) {
  // This network has no way to say that it failed.
  if (const Outcome outcome = Record("initialize"); outcome == Outcome::Succeed) Answer(outcome, initialized);
}

AdEvents LocalMediatedAds::Forwarded(AdFormat format, const std::string& unit) {
  // The handlers are taken as they stand now, so a later Subscribe does not change the events of
  // ads and views made before it.
  const MediationEvents& to = subscribers_[format];
  const auto paid = [revenuePaid = to.revenuePaid, format, unit](const AdValue& value) {
    // 15,000 micros, the value of one impression here, come to 0.015 dollars.
    const double dollars = static_cast<double>(value.micros) / kMicrosPerDollar;
    if (revenuePaid) revenuePaid({dollars, kSourceName, unit, std::string(Name(format)), ""});
  };
  return {.loaded = to.loaded,
          .loadFailed = to.loadFailed,
          .paid = paid,
          .impression = {},
          .clicked = to.clicked,
          .opened = to.displayed,
          .closed = to.hidden,
          .failedToOpen = to.displayFailed};
}

void LocalMediatedAds::Load(AdFormat format, const std::string& unit) {
  const Outcome outcome = RecordLoad(format, unit);
  if (outcome != Outcome::Succeed)
    return Answer(outcome, subscribers_[format].loadFailed, std::string(kNoFill));
  Later([this, format, unit] {
    // Replaces an earlier ad for the same format and unit, shown or not. Until this step has run,
    // IsReady still speaks for the old one.
    auto& ad = ads_[{format, unit}] = std::make_shared<LocalFullScreenAd>(*this, format, unit);
    ad->SetEvents(Forwarded(format, unit));
    Raise(subscribers_[format].loaded);
  });
}

bool LocalMediatedAds::IsReady(AdFormat format, const std::string& unit) const {
  const auto found = ads_.find({format, unit});
  return found != ads_.end() && found->second->CanShow();
}

void LocalMediatedAds::Show(AdFormat format, const std::string& unit) {
  // A ready ad records its own "show", so the line below records just the calls that find none
  // ready.
  if (IsReady(format, unit)) return ads_[{format, unit}]->Show(subscribers_[format].rewarded);
  Answer(RecordAd("show", format, unit), subscribers_[format].displayFailed, std::string(kDisplayFailed));
}

void LocalMediatedAds::CreateView(AdFormat format, const std::string& unit, ViewPosition position) {
  // A second request for a unit keeps the first view, with its position, and is not recorded.
  if (FindView(unit)) return;
  // Indexed by the value of ViewPosition, so the order must follow that enum and a new position
  // needs its place here.
  constexpr AdPosition kPlaces[] = {AdPosition::TopLeft,    AdPosition::Top,        AdPosition::TopRight,
                                    AdPosition::Center,     AdPosition::BottomLeft, AdPosition::Bottom,
                                    AdPosition::BottomRight};
  const BannerLayout layout{.format = format, .position = kPlaces[static_cast<int>(position)]};
  auto& view = views_[unit] =
      std::make_shared<LocalBannerView>(*this, unit, layout, /*visible=*/false, Name(position));
  view->SetEvents(Forwarded(format, unit));
  view->Load();
}

LocalBannerView* LocalMediatedAds::FindView(const std::string& unit) {
  const auto found = views_.find(unit);
  return found == views_.end() ? nullptr : found->second.get();
}

void LocalMediatedAds::SetViewBackground(const std::string& unit, Color color) {
  if (auto* view = FindView(unit)) view->background = color;
}

void LocalMediatedAds::SetViewParameter(const std::string& unit, const std::string& name,
                                        const std::string& value) {
  Record("set parameter", fmt::format("{} {}={}", unit, name, value));
  if (auto* view = FindView(unit); view && name == "adaptive_banner") view->layout.adaptive = value == "true";
}

void LocalMediatedAds::ShowView(const std::string& unit) {
  if (auto* view = FindView(unit)) view->Show();
}

void LocalMediatedAds::HideView(const std::string& unit) {
  if (auto* view = FindView(unit)) view->Hide();
}

void LocalMediatedAds::DestroyView(const std::string& unit) {
  // Destroy goes first: a step still queued can keep the view alive past the erase, and must find
  // it marked as destroyed.
  if (auto* view = FindView(unit)) view->Destroy();
  views_.erase(unit);
}

void LocalConsent::UpdateInformation(bool underAgeOfConsent, Done done) {
  const Outcome outcome = Record("update", fmt::format("underAge={}", underAgeOfConsent));
  Answer(outcome, done, ErrorUnless(outcome, "The consent server did not answer."));
}

void LocalConsent::ShowFormIfRequired(Done done) {
  const Outcome outcome = Record("show form");
  const bool asks = ConsentRequired() && store::GetInt(kConsentAnswerKey) == kUnasked;
  // A failed call gives its error even when no form was due.
  if (outcome != Outcome::Succeed || !asks)
    return Answer(outcome, done, ErrorUnless(outcome, "The form did not load."));
  Later([this, done] {
    ShowConsentForm([this, done](bool allowed) {
      // Saved before `done` is raised, so that CanRequestAds already gives the new answer inside
      // it.
      store::SetInt(kConsentAnswerKey, allowed ? kAllowed : kRefused);
      Raise(done, std::nullopt);
    });
  });
}

bool LocalConsent::CanRequestAds() const {
  // When consent is required, an unanswered form counts the same as a refusal.
  return !ConsentRequired() || store::GetInt(kConsentAnswerKey) == kAllowed;
}

}  // namespace kk::sdk
