// SPDX-License-Identifier: MIT
// What the whole-process read timers (read_time, split_time) share: the lines of a file, the
// median of the rounds' times, and their one-line output.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace zel::bench {

// The number of lines of the file at path (a last line without line feed counts), or -1 when
// it cannot be read.
inline long CountLines(const char* path) {
  std::FILE* const file = std::fopen(path, "rb");
  if (file == nullptr) {
    return -1;
  }
  long lines = 0;
  int last = '\n';
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    lines += c == '\n' ? 1 : 0;
    last = c;
  }
  std::fclose(file);
  return last == '\n' ? lines : lines + 1;
}

// The nanoseconds between two readings of the steady clock.
inline long long NanosecondsBetween(std::chrono::steady_clock::time_point start,
                                    std::chrono::steady_clock::time_point end) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
}

// The median of times (the mean of the middle two for an even count); times is reordered.
inline double Median(std::vector<long long>& times) {
  const std::size_t middle = times.size() / 2;
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle), times.end());
  const double upper = static_cast<double>(times[middle]);
  if (times.size() % 2 != 0) {
    return upper;
  }
  const double lower = static_cast<double>(
      *std::max_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle)));
  return (lower + upper) / 2;
}

// Prints the median round's nanoseconds per line of a file of lines lines.
inline void PrintNanosecondsPerLine(std::vector<long long>& times, long lines) {
  std::printf("%.2f\n", Median(times) / static_cast<double>(lines));
}

}  // namespace zel::bench
