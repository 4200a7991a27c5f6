// SPDX-License-Identifier: MIT
// Names crafted against an index that takes the slot from the low bits of unseeded 64-bit
// FNV-1a: the low 32 bits of that hash depend only on the low 32 bits of its state, so pairs
// of 6-character blocks that lead from one such state to the same next one can be found one at
// a time (a birthday search over 32 bits each), and every choice of one block from each pair
// gives a name with the same low 32 bits. Shared by the tests and the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zel::testing {

// One step of FNV-1a over text from state; only the low 32 bits of the result are used.
inline std::uint64_t FnvSteps(std::uint64_t state, const std::string& text) {
  for (const char c : text) {
    state = (state ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return state;
}

// The low 32 bits of unseeded FNV-1a of name.
inline std::uint32_t FnvLow32(const std::string& name) {
  return static_cast<std::uint32_t>(FnvSteps(14695981039346656037ULL, name));
}

// 2 to the power doublings distinct names of 6 * doublings + 1 characters ("N" and the blocks),
// whose FNV-1a hashes agree in their low 32 bits, in a fixed order.
inline std::vector<std::string> NamesCollidingUnderFnv(int doublings) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Blocks drawn by a fixed scrambling of a counter: counting through the characters in order
  // would walk a set of blocks that FNV keeps apart.
  const auto block = [](std::uint64_t number) {
    number = (number + 1) * 0x9e3779b97f4a7c15ULL;
    number ^= number >> 29;
    std::string text(6, 'A');
    for (char& c : text) {
      c = kAlphabet[number % 62];
      number /= 62;
    }
    return text;
  };
  std::vector<std::string> names{"N"};
  std::uint64_t state = FnvSteps(14695981039346656037ULL, "N");
  for (int step = 0; step < doublings; ++step) {
    std::unordered_map<std::uint32_t, std::uint64_t> seen;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    for (std::uint64_t number = 0;; ++number) {
      const auto low = static_cast<std::uint32_t>(FnvSteps(state, block(number)));
      const auto [where, added] = seen.emplace(low, number);
      if (!added) {
        first = where->second;
        second = number;
        break;
      }
    }
    std::vector<std::string> longer;
    longer.reserve(2 * names.size());
    for (const std::string& name : names) {
      longer.push_back(name + block(first));
      longer.push_back(name + block(second));
    }
    names.swap(longer);
    state = FnvSteps(state, block(first));
  }
  return names;
}

}  // namespace zel::testing
