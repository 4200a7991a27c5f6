// SPDX-License-Identifier: MIT
#include "zelnamesuggester.h"

#include <algorithm>
#include <string>
#include <utility>

#include "zelnameindex.h"

namespace zel::zellib::internal {

namespace {

constexpr std::size_t kMostEdits = 2;

// Calls visit with each text made from name by deleting no byte, one byte or two bytes; a
// text that two ways make is visited more than once.
template <class Visit>
void ForEachDeletion(std::string_view name, Visit&& visit) {
  std::string once;
  std::string twice;
  visit(name);
  for (std::size_t first = 0; first < name.size(); ++first) {
    once.assign(name.substr(0, first)).append(name.substr(first + 1));
    visit(std::string_view(once));
    for (std::size_t second = first; second < once.size(); ++second) {
      twice.assign(once).erase(second, 1);
      visit(std::string_view(twice));
    }
  }
}

std::size_t LengthGap(std::string_view a, std::string_view b) {
  return a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
}

}  // namespace

ZELNameSuggester::ZELNameSuggester(std::vector<std::string_view> givenNames)
    : names(std::move(givenNames)) {
  for (std::size_t position = 0; position < names.size(); ++position) {
    const std::string_view name = names[position];
    if (name.empty()) {
      continue;
    }
    if (name.size() > kIndexedLength) {
      longNames.push_back(static_cast<std::uint32_t>(position));
      continue;
    }
    ForEachDeletion(name, [this, position](std::string_view text) {
      index.push_back({ZELNameIndex::TagOf(text), static_cast<std::uint32_t>(position)});
    });
  }
  std::sort(index.begin(), index.end());
  index.erase(std::unique(index.begin(), index.end()), index.end());
  // About one entry a bucket; a bucket is a run of the sorted entries whose tags share their
  // leading bits.
  int bits = 1;
  while (bits < 31 && (std::size_t{1} << bits) < index.size()) {
    ++bits;
  }
  bucketShift = 32 - bits;
  bucketStarts.assign((std::size_t{1} << bits) + 1, 0);
  std::size_t entry = 0;
  for (std::size_t bucket = 0; bucket < bucketStarts.size(); ++bucket) {
    while (entry < index.size() && (index[entry].tag >> bucketShift) < bucket) {
      ++entry;
    }
    bucketStarts[bucket] = static_cast<std::uint32_t>(entry);
  }
  std::stable_sort(longNames.begin(), longNames.end(),
                   [this](std::uint32_t a, std::uint32_t b) {
                     return names[a].size() < names[b].size();
                   });
}

std::size_t ZELNameSuggester::Suggest(std::string_view name) const {
  std::vector<std::uint32_t> candidates;
  if (name.size() <= kIndexedLength + kMostEdits) {
    ForEachDeletion(name, [this, &candidates](std::string_view text) {
      const std::uint32_t tag = ZELNameIndex::TagOf(text);
      const std::size_t bucket = tag >> bucketShift;
      for (std::size_t entry = bucketStarts[bucket]; entry < bucketStarts[bucket + 1]; ++entry) {
        if (index[entry].tag == tag) {
          candidates.push_back(index[entry].position);
        }
      }
    });
  }
  const auto shortest = std::lower_bound(
      longNames.begin(), longNames.end(), name.size() - std::min(name.size(), kMostEdits),
      [this](std::uint32_t position, std::size_t length) {
        return names[position].size() < length;
      });
  for (auto it = shortest;
       it != longNames.end() && names[*it].size() <= name.size() + kMostEdits; ++it) {
    candidates.push_back(*it);
  }
  // Each measured once, the lowest position first, so that a tie keeps it.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::size_t best = kNone;
  std::size_t bestDistance = kMostEdits + 1;
  for (const std::uint32_t position : candidates) {
    const std::string_view candidate = names[position];
    if (LengthGap(name, candidate) >= bestDistance) {
      continue;
    }
    const std::size_t distance = BoundedDistance(name, candidate, bestDistance - 1);
    if (distance < bestDistance && distance < name.size()) {
      best = position;
      bestDistance = distance;
    }
  }
  return best;
}

// Only the cells of the table within limit of its diagonal can hold a distance of limit or
// less; the others count as limit + 1. The band moves right from row to row, so a row's cells
// right of its band were never written; the one cell left of it, which the next row reads,
// is set to limit + 1 (or the first column's distance), whatever an earlier row left there.
std::size_t ZELNameSuggester::BoundedDistance(std::string_view a, std::string_view b,
                                              std::size_t limit) {
  const std::size_t beyond = limit + 1;
  if (LengthGap(a, b) > limit) {
    return beyond;
  }
  // Three rows of the table in one block: the one before the previous, the previous one and
  // the current one.
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> rows(3 * width, beyond);
  std::size_t* before = rows.data();
  std::size_t* previous = before + width;
  std::size_t* current = previous + width;
  for (std::size_t j = 0; j <= std::min(b.size(), limit); ++j) {
    previous[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    const std::size_t low = i > limit ? i - limit : 1;
    const std::size_t high = std::min(b.size(), i + limit);
    current[low - 1] = low == 1 ? std::min(i, beyond) : beyond;
    std::size_t rowBest = current[low - 1];
    for (std::size_t j = low; j <= high; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t cell = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        cell = std::min(cell, before[j - 2] + 1);
      }
      current[j] = std::min(cell, beyond);
      rowBest = std::min(rowBest, current[j]);
    }
    if (rowBest > limit) {
      return beyond;
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace zel::zellib::internal
