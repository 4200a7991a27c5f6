// SPDX-License-Identifier: MIT
// ZELSegmentedArray is an array that grows at its end without ever moving an element: the
// elements lie in segments that double in length, so that filling the array touches each byte
// of its memory once and no copy of it is ever made. Elements are trivial, and a segment's
// memory is not touched before its elements are appended. Internal to the library.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace zel::zellib::internal {

template <class T>
class ZELSegmentedArray {
  static_assert(std::is_trivial_v<T>);

 public:
  std::size_t Size() const { return size; }

  T& operator[](std::size_t index) {
    const Place place = PlaceOf(index);
    return segments[place.segment][place.offset];
  }
  const T& operator[](std::size_t index) const {
    const Place place = PlaceOf(index);
    return segments[place.segment][place.offset];
  }

  // Makes room for one more element; when memory runs out, the array is as it was.
  void Reserve() {
    if (size < capacity) {
      return;
    }
    const std::size_t length = kFirstLength << segments.size();
    // An array of trivial elements, left uninitialised and so untouched.
    std::unique_ptr<T[]> segment(new T[length]);  // NOLINT(modernize-avoid-c-arrays)
    segments.push_back(std::move(segment));
    capacity += length;
  }

  // Appends element after Reserve; cannot fail.
  T& Append(const T& element) {
    T& appended = (*this)[size++];
    appended = element;
    return appended;
  }

 private:
  static constexpr int kFirstLengthShift = 2;
  static constexpr std::size_t kFirstLength = std::size_t{1} << kFirstLengthShift;

  struct Place {
    std::size_t segment;
    std::size_t offset;
  };

  // Segment s holds the elements from kFirstLength * (2^s - 1) on: index + kFirstLength has
  // its highest bit at s + kFirstLengthShift.
  static Place PlaceOf(std::size_t index) {
    const unsigned long long shifted = static_cast<unsigned long long>(index) + kFirstLength;
    const int highest = 63 - __builtin_clzll(shifted);
    return Place{static_cast<std::size_t>(highest - kFirstLengthShift),
                 static_cast<std::size_t>(shifted - (1ULL << highest))};
  }

  std::vector<std::unique_ptr<T[]>> segments;  // NOLINT(modernize-avoid-c-arrays)
  std::size_t size = 0;
  std::size_t capacity = 0;
};

}  // namespace zel::zellib::internal
