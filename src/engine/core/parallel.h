#pragma once

#include <functional>

namespace kk {

/// Calls `body(i)` for every i in [0, count), in batches spread over the processor's cores, and
/// returns when all are done. The body may read the scene but must not change it. If it throws, batches not
/// yet begun are skipped and the first error is thrown again here. A call from inside a body runs serially.
///
///   ParallelFor(points.size(), 64, [&](int i) { next[i] = Relax(points, i); });
void ParallelFor(int count, int batchSize, const std::function<void(int)>& body);

/// One index at a time, for a few large jobs.
inline void ParallelFor(int count, const std::function<void(int)>& body) { ParallelFor(count, 1, body); }

}  // namespace kk
