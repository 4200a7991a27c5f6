// SPDX-License-Identifier: MIT
// FinishWithin runs a piece of a test that could hang (a lock taken twice, a wait for itself)
// on a thread of its own and waits for it a limited time. A piece that does not finish in time
// is taken for a deadlock: the hung thread cannot be stopped, so the test program says what hung
// and ends at once with a failure, instead of hanging the suite until its timeout.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

namespace zel::testing {

// Ample for work that takes microseconds when it does not hang, on a loaded machine and under
// the sanitizers.
constexpr std::chrono::seconds kDeadlockLimit{20};

template <class Work>
void FinishWithin(std::chrono::seconds limit, const char* what, Work work) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread worker([&work, &done] {
    work();
    done.set_value();
  });
  if (finished.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "Deadlock: %s did not finish within %lld s\n", what,
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  worker.join();
}

}  // namespace zel::testing
