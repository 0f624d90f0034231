#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kk {
namespace {

/// Phones have about four fast cores; the slow ones would only hold a frame up.
constexpr unsigned kMostThreads = 4;

struct Job {
  int count, batchSize;
  const std::function<void(int)>& body;
  std::atomic<int64_t> next = 0;
  std::atomic_flag failed = {};
  std::exception_ptr error = {};

  void RunBatches() {
    try {
      for (int64_t begin; (begin = next.fetch_add(batchSize)) < count;) {
        const int64_t end = std::min<int64_t>(begin + batchSize, count);
        for (int i = begin; i < end; ++i) body(i);
      }
    } catch (...) {
      next = count;
      if (!failed.test_and_set()) error = std::current_exception();
    }
  }
};

/// Threads that sleep until there is a job. The caller works too, and waits only for those that
/// woke in time to help, so a small job never waits for the scheduler.
class Workers {
 public:
  Workers() {
    for (unsigned i = 1; i < std::min(std::thread::hardware_concurrency(), kMostThreads); ++i) {
      threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
    }
  }

  void Run(Job& job) {
    if (job.count <= job.batchSize || taken_.test_and_set()) return job.RunBatches();
    std::unique_lock lock(mutex_);
    job_ = &job;
    lock.unlock();
    wake_.notify_all();
    job.RunBatches();
    lock.lock();
    job_ = nullptr;
    idle_.wait(lock, [&] { return helping_ == 0; });
    taken_.clear();
  }

 private:
  void Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [&] { return job_ && job_->next < job_->count; })) {
      Job& job = *job_;
      ++helping_;
      lock.unlock();
      job.RunBatches();
      lock.lock();
      if (--helping_ == 0) idle_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable idle_;
  std::atomic_flag taken_;
  Job* job_ = nullptr;
  int helping_ = 0;
  std::vector<std::jthread> threads_;  // Last, so that they are joined before the rest goes.
};

}  // namespace

void ParallelFor(int count, int batchSize, const std::function<void(int)>& body) {
  static Workers workers;  // lifetime: holds nothing between calls, so it may outlive a run of the app
  Job job{count, std::max(batchSize, 1), body};
  workers.Run(job);
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace kk
