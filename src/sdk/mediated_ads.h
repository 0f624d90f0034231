#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "sdk/ad_types.h"

namespace kk::sdk {

struct Impression {
  double revenue = 0;  ///< US dollars.
  std::string network;
  std::string unit;
  std::string format;
  std::string placement;
};

/// Where the mediator places a banner or rectangle, in its own terms.
enum class ViewPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

constexpr std::string_view Name(ViewPosition position) {
  constexpr std::string_view kNames[] = {"TopLeft",    "TopCenter",    "TopRight",   "Centered",
                                         "BottomLeft", "BottomCenter", "BottomRight"};
  return kNames[static_cast<int>(position)];
}

/// What happens to the ads of one format. Any handler may be left empty, and any may be called on another
/// thread.
struct MediationEvents {
  std::function<void()> loaded;
  std::function<void(std::string errorCode)> loadFailed;
  std::function<void()> displayed;
  std::function<void(std::string errorCode)> displayFailed;
  std::function<void()> clicked;
  std::function<void()> hidden;
  std::function<void()> rewarded;
  std::function<void(Impression)> revenuePaid;
};

/// An ad mediator: it keeps the ads itself, and they are addressed by unit id.
class MediatedAds {
 public:
  virtual ~MediatedAds() = default;
  virtual void Initialize(const std::string& key, std::function<void()> initialized) = 0;
  virtual void Subscribe(AdFormat format, MediationEvents events) = 0;
  virtual std::string countryCode() const = 0;
  virtual void ShowDebugger() = 0;

  // Full-screen ads.
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
  virtual void Show(AdFormat format, const std::string& unit) = 0;

  // Banners and rectangles. A new view loads by itself, and stays hidden until it is shown.
  virtual void CreateView(AdFormat format, const std::string& unit, ViewPosition position) = 0;
  virtual void SetViewBackground(const std::string& unit, Color color) = 0;
  virtual void SetViewParameter(const std::string& unit, const std::string& name,
                                const std::string& value) = 0;
  virtual void ShowView(const std::string& unit) = 0;
  virtual void HideView(const std::string& unit) = 0;
  virtual void DestroyView(const std::string& unit) = 0;
};

MediatedAds& mediatedAds();

}  // namespace kk::sdk
