#pragma once

#include <cstdint>

namespace kk {

/// Counts, from the start of the run, of the work that the engine does one object at a time in a frame. A
/// test reads them before and after some frames to hold a scene's cost to what it shows, which a stopwatch
/// cannot do reliably. Each costs an addition.
struct WorkTally {
  /// Nodes whose matrices a move marked out of date.
  std::uint64_t posesMarked = 0;
  /// Children that the interface looked at while painting, touching and finding what is in view.
  std::uint64_t childrenVisited = 0;
  /// Layouts asked whether they have work, and boxes that they read.
  std::uint64_t layoutsAsked = 0;
  std::uint64_t boxesLaidOut = 0;
  /// Components called each frame or each physics step.
  std::uint64_t componentsCalled = 0;

  friend bool operator==(const WorkTally&, const WorkTally&) = default;
  friend WorkTally operator-(WorkTally a, const WorkTally& b) {
    a.posesMarked -= b.posesMarked;
    a.childrenVisited -= b.childrenVisited;
    a.layoutsAsked -= b.layoutsAsked;
    a.boxesLaidOut -= b.boxesLaidOut;
    a.componentsCalled -= b.componentsCalled;
    return a;
  }
};

namespace detail {
// lifetime: only ever grows; readers take differences, so nothing of one run misleads the next.
inline WorkTally workTally;
}  // namespace detail

inline const WorkTally& workTally() { return detail::workTally; }

}  // namespace kk
