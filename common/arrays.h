// Fixed-size arrays indexed as the model counts: from 1 (or from a given lower
// bound). Every index is checked; an index outside the bounds is a program
// fault and throws std::out_of_range, it never reads or writes past the store.
// Storage is on the heap, so large stores can be reset by assigning a fresh
// value without building it on the stack.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace halv {

[[noreturn]] void index_fault(long index, long lo, long hi);

// Elements Lo..Hi.
template <class T, int Lo, int Hi>
class Bounded {
  static_assert(Hi >= Lo, "empty array");

 public:
  static constexpr int lower = Lo;
  static constexpr int upper = Hi;
  static constexpr int extent = Hi - Lo + 1;

  Bounded() : v_(extent) {}
  explicit Bounded(const T& value) : v_(extent, value) {}

  T& operator[](int i) {
    if (i < Lo || i > Hi) index_fault(i, Lo, Hi);
    return v_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](int i) const {
    if (i < Lo || i > Hi) index_fault(i, Lo, Hi);
    return v_[static_cast<std::size_t>(i - Lo)];
  }
  static constexpr bool in_range(int i) { return i >= Lo && i <= Hi; }
  void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }

  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }
  bool operator==(const Bounded&) const = default;

 private:
  std::vector<T> v_;
};

// Elements 1..N.
template <class T, int N>
using Array1 = Bounded<T, 1, N>;

// Elements (1..N, 1..M).
template <class T, int N, int M>
class Array2 {
 public:
  static constexpr int rows = N;
  static constexpr int cols = M;

  Array2() : v_(static_cast<std::size_t>(N) * M) {}
  explicit Array2(const T& value) : v_(static_cast<std::size_t>(N) * M, value) {}

  T& operator()(int i, int j) { return v_[at(i, j)]; }
  const T& operator()(int i, int j) const { return v_[at(i, j)]; }
  void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }
  bool operator==(const Array2&) const = default;

 private:
  static std::size_t at(int i, int j) {
    if (i < 1 || i > N) index_fault(i, 1, N);
    if (j < 1 || j > M) index_fault(j, 1, M);
    return static_cast<std::size_t>(i - 1) * M + static_cast<std::size_t>(j - 1);
  }
  std::vector<T> v_;
};

// Elements (1..N, 1..M, 1..K).
template <class T, int N, int M, int K>
class Array3 {
 public:
  Array3() : v_(static_cast<std::size_t>(N) * M * K) {}
  explicit Array3(const T& value) : v_(static_cast<std::size_t>(N) * M * K, value) {}

  T& operator()(int i, int j, int k) { return v_[at(i, j, k)]; }
  const T& operator()(int i, int j, int k) const { return v_[at(i, j, k)]; }
  void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }
  bool operator==(const Array3&) const = default;

 private:
  static std::size_t at(int i, int j, int k) {
    if (i < 1 || i > N) index_fault(i, 1, N);
    if (j < 1 || j > M) index_fault(j, 1, M);
    if (k < 1 || k > K) index_fault(k, 1, K);
    return (static_cast<std::size_t>(i - 1) * M + static_cast<std::size_t>(j - 1)) * K +
           static_cast<std::size_t>(k - 1);
  }
  std::vector<T> v_;
};

}  // namespace halv
