#pragma once

#include <string>

namespace kk::sdk {

struct AdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string unit;
  std::string placement;
};

/// Is told what each impression earned.
class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void TrackAdRevenue(const AdRevenue& record) = 0;
};

Attribution& attribution();

}  // namespace kk::sdk
