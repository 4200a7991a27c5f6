// SPDX-License-Identifier: MIT
// The floor under read_time, in a process of its own:
//   split_time FILE ROUNDS
// Each of ROUNDS rounds opens FILE, reads it line by line with the reader's own line reader
// and splits each line into its three tokens with ZELReadConfig::ParseLine, storing nothing:
// the least a Read does. Timed as read_time times the Read (file opened and closed within);
// prints the median round's nanoseconds per line. Exits with 0, 2 for a wrong command line.
// It needs the library's internals, so it is built against the current tree only.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "line_timing.h"
#include "zelistrfile.h"
#include "zellinereader.h"
#include "zelreadcfg.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: split_time FILE ROUNDS\n", stderr);
    return 2;
  }
  const char* const path = argv[1];
  const int rounds = std::atoi(argv[2]);
  const long lines = zel::bench::CountLines(path);
  if (rounds < 1 || lines < 1) {
    std::fputs("split_time: ROUNDS must be 1 or more, FILE readable and not empty\n", stderr);
    return 2;
  }
  const zel::zellib::ZELReadConfig splitter(nullptr, path);
  std::string line;
  std::string type;
  std::string name;
  std::string value;
  long long split = 0;
  std::vector<long long> times;
  times.reserve(static_cast<std::size_t>(rounds));
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    zel::zellib::ZELIStrFile file(path);
    file.Open();
    zel::zellib::internal::ZELFileBlocks blocks(file);
    zel::zellib::internal::ZELLineReader reader(blocks);
    std::string_view view;
    while (reader.Next(view)) {
      line = view;
      split += splitter.ParseLine(line, type, name, value) ? 1 : 0;
    }
    file.Close();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(zel::bench::NanosecondsBetween(start, end));
  }
  // Every line of a file the load jobs read splits; saying so keeps the loop's work observable.
  if (split != static_cast<long long>(rounds) * lines) {
    std::fprintf(stderr, "split_time: %lld of %ld lines split\n", split,
                 static_cast<long>(rounds) * lines);
  }
  zel::bench::PrintNanosecondsPerLine(times, lines);
  return 0;
}
