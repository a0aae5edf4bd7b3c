#include "analysis/parallel.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace {
// Samples are handed out in runs of this many: few enough claims to cost nothing, small enough
// that the threads finish together.
constexpr std::size_t kRun = 64;

// What the threads share: the next run to claim and the first failure.
class Work {
 public:
  Work(std::size_t count, const std::function<float(std::size_t)>& doseOf, std::vector<float>& doses)
      : count_(count), doseOf_(doseOf), doses_(doses) {}

  // Claims runs of samples until none is left or a thread has failed.
  void run() {
    try {
      for (std::size_t first = next_.fetch_add(kRun); first < count_ && !failed_.load(); first = next_.fetch_add(kRun)) {
        const std::size_t end = std::min(first + kRun, count_);
        for (std::size_t i = first; i < end; ++i) doses_[i] = doseOf_(i);
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      failed_.store(true);
    }
  }

  // Throws the first failure, if any.
  void rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  const std::size_t count_;
  const std::function<float(std::size_t)>& doseOf_;
  std::vector<float>& doses_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::exception_ptr failure_;
};
}  // namespace

unsigned defaultJobCount() { return std::max(1u, std::thread::hardware_concurrency()); }

std::vector<float> evaluateSamples(std::size_t count, const std::function<float(std::size_t sample)>& doseOf, unsigned jobs) {
  std::vector<float> doses(count);
  Work work(count, doseOf, doses);
  // No more threads than runs of samples to hand out.
  const std::size_t threads = std::max<std::size_t>(1, std::min<std::size_t>(jobs, (count + kRun - 1) / kRun));
  {
    // This thread is one of the jobs; the others join at the end of the block.
    std::vector<std::jthread> helpers;
    for (std::size_t j = 1; j < threads; ++j) helpers.emplace_back([&work] { work.run(); });
    work.run();
  }
  work.rethrow();
  return doses;
}
