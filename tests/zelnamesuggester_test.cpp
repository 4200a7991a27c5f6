// SPDX-License-Identifier: MIT
#include "zelnamesuggester.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zel::zellib::internal {
namespace {

// The whole table of the optimal string alignment distance, of names of up to 40 bytes.
std::size_t FullDistance(std::string_view a, std::string_view b) {
  // Both names must fit in 40 bytes, as the table has a fixed size and is indexed by their
  // lengths.
  constexpr std::size_t kLongest = 40;
  std::size_t d[kLongest + 1][kLongest + 1];
  for (std::size_t i = 0; i <= a.size(); ++i) {
    for (std::size_t j = 0; j <= b.size(); ++j) {
      // Against an empty prefix the distance is the length of the other prefix; one of i and j is
      // 0 here, so the sum gives it.
      if (i == 0 || j == 0) {
        d[i][j] = i + j;
        continue;
      }
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two neighbouring bytes swapped count as one edit: for "prto" and "prot" the last cell
      // takes d[2][2] + 1 = 1, where two substitutions would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// Every name measured: the closest within two edits and fewer than name has bytes, the lowest
// position of names as close.
std::size_t EveryNameMeasured(const std::vector<std::string>& names, std::string_view name) {
  std::size_t best = ZELNameSuggester::kNone;
  // Starting at 3 lets through distances of 0 to 2 only.
  std::size_t bestDistance = 3;
  for (std::size_t position = 0; position < names.size(); ++position) {
    if (names[position].empty()) {
      continue;
    }
    const std::size_t distance = FullDistance(name, names[position]);
    // The strict comparison keeps the earlier position on a tie. The length test refuses a match
    // that would replace the whole name: "Jo" is two edits from "Jobs" but only two bytes long, so
    // it gets no suggestion.
    if (distance < bestDistance && distance < name.size()) {
      best = position;
      bestDistance = distance;
    }
  }
  return best;
}

// A name of length bytes of a, b and c.
std::string RandomName(std::mt19937& random, std::size_t length) {
  std::string name(length, 'a');
  for (char& c : name) {
    c = static_cast<char>('a' + random() % 3);
  }
  return name;
}

// The views point into the strings of names, which must stay alive and unchanged as long as the
// views are used.
std::vector<std::string_view> Views(const std::vector<std::string>& names) {
  return std::vector<std::string_view>(names.begin(), names.end());
}

struct SuggestCase {
  const char* name;
  std::size_t expected;
};

TEST(NameSuggesterTest, SuggestsTheClosestNameDeclaredFirst) {
  const std::size_t none = ZELNameSuggester::kNone;
  const std::string longName(40, 'x');
  // "port" and "prot" are one swap apart, as are "ab" and "abc" by one insertion, so ties occur:
  // "pot" is one edit from both "port" and "prot" and must give 0, while "prto" is nearer to
  // "prot" and gives 5.
  const std::vector<std::string> names = {"port", "ratio", "", "Jobs", "title", "prot",
                                          "ab", longName, "verbose", "abc"};
  const ZELNameSuggester suggester(Views(names));
  const SuggestCase cases[] = {
      {"port", 0},      {"prto", 5},    {"porrt", 0},  {"pot", 0},   {"rtaio", 1},
      {"jobs", 3},      {"Jo", none},   {"J", none},   {"", none},   {"Jbos", 3},
      {"ttle", 4},      {"xyz", none},  {"verbsoe", 8}, {"vrbse", 8}, {"verbosity", none},
      {"ab", 6},        {"a", none},    {"abd", 6},    {"b", none},  {"tilte", 4},
  };
  for (const SuggestCase& c : cases) {
    EXPECT_EQ(suggester.Suggest(c.name), c.expected) << c.name;
    EXPECT_EQ(suggester.Suggest(c.name), EveryNameMeasured(names, c.name)) << c.name;
  }
  std::string nearLong = longName;
  nearLong[3] = 'y';
  EXPECT_EQ(suggester.Suggest(nearLong), 7U);
  // Two added bytes are still within the limit and three are not. At 42 and 43 bytes these names
  // exceed the table of FullDistance, so the expected positions are written out instead of
  // measured.
  EXPECT_EQ(suggester.Suggest(longName + "yy"), 7U);
  EXPECT_EQ(suggester.Suggest(longName + "yyy"), none);
}

// Short names over a small alphabet, so that many are a few edits apart, with some around and
// beyond the longest indexed length: every answer is that of measuring every name.
TEST(NameSuggesterTest, AnswersAsMeasuringEveryName) {
  // The fixed seed gives the same names in every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  const auto randomName = [&random](std::size_t length) { return RandomName(random, length); };
  // The longest length, 36, plus at most three insertions below makes 39 bytes, which still fits
  // the 40 of FullDistance.
  const std::size_t lengths[] = {0, 1, 2, 3, 4, 5, 6, 8, 30, 31, 32, 33, 34, 36};
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    names.push_back(randomName(lengths[random() % std::size(lengths)]));
  }
  const ZELNameSuggester suggester(Views(names));
  for (int i = 0; i < 600; ++i) {
    std::string name = randomName(lengths[random() % std::size(lengths)]);
    if (i % 2 == 0 && !names[i % names.size()].empty()) {
      name = names[i % names.size()];  // a declared name, edited up to three times
      // Zero to three edits cover exact names as well as some beyond the two-edit limit. The empty
      // check also keeps the remainder by name.size() below from dividing by zero after erasures.
      for (unsigned edits = random() % 4; edits > 0 && !name.empty(); --edits) {
        const std::size_t at = random() % name.size();
        const unsigned kind = random() % 4;
        if (kind == 0) {
          name.erase(at, 1);
        } else if (kind == 1) {
          name.insert(at, 1, 'c');
        } else if (kind == 2) {
          name[at] = 'b';
        } else if (at + 1 < name.size()) {
          std::swap(name[at], name[at + 1]);
        }
      }
    }
    ASSERT_EQ(suggester.Suggest(name), EveryNameMeasured(names, name)) << name;
  }
}

TEST(NameSuggesterTest, BoundedDistanceIsTheDistanceUpToTheLimit) {
  std::mt19937 random(7);
  const auto randomName = [&random](std::size_t length) { return RandomName(random, length); };
  for (int i = 0; i < 3000; ++i) {
    const std::string a = randomName(random() % 9);
    const std::string b = randomName(random() % 9);
    for (std::size_t limit : {0U, 1U, 2U, 3U}) {
      // Anything beyond the limit is reported as limit + 1, not as its true distance: three edits
      // under a limit of 1 give 2.
      ASSERT_EQ(ZELNameSuggester::BoundedDistance(a, b, limit),
                std::min(FullDistance(a, b), limit + 1))
          << a << " " << b << " " << limit;
    }
  }
}

}  // namespace
}  // namespace zel::zellib::internal
