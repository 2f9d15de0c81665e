// Jobs: a shared cursor over the jobs in start order; each thread takes the
// next one until the list is done or a job has failed.
#include "core/jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <numeric>
#include <system_error>
#include <thread>

namespace assetgen {

std::string RunJobs(const std::vector<Job>& jobs, int threads) {
  threads = std::max(1, std::min<int>(threads, int(jobs.size())));
  std::vector<size_t> order(jobs.size());
  std::iota(order.begin(), order.end(), size_t{0});
  if (threads > 1) {
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return jobs[a].cost > jobs[b].cost; });
  }

  std::vector<std::string> errors(jobs.size());  // each slot written by one thread only
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    while (!failed.load()) {
      const size_t k = next.fetch_add(1);
      if (k >= order.size()) return;
      const Job& job = jobs[order[k]];
      std::string& error = errors[order[k]];
      try {
        error = job.run();
      } catch (const std::exception& e) {
        error = job.name + ": " + e.what();
      }
      if (!error.empty()) failed.store(true);
    }
  };

  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running finish the list
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();

  for (const std::string& error : errors) {
    if (!error.empty()) return error;
  }
  return {};
}

int DefaultThreads() { return std::max(1, int(std::thread::hardware_concurrency())); }

}  // namespace assetgen
