// Fixed-size arrays indexed as the model counts: from 1 (or from a given lower
// bound). Every index is checked; an index outside the bounds is a program
// fault and throws std::out_of_range, it never reads or writes past the store.
// Arrays of numbers below 64 KB hold their elements in place. Larger arrays
// of numbers, and arrays of texts or other values, hold none until an
// element is first used: the numbers then get a block, mapped from the
// system when they start at zero (allocated when the system refuses),
// allocated and filled otherwise; the others a std::vector. A large store
// is so reset by assigning a fresh value without building it on the stack,
// and one a run never uses costs nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace halv {

[[noreturn]] void index_fault(long index, long lo, long hi);

namespace array_storage {

// Element types whose zero value is all zero bytes.
template <class T>
inline constexpr bool kZeroBytes =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>;

// Numbers below this many bytes are held in the array itself: a store's
// tables then lie in the program's zero-filled data, untouched until written,
// and a small local array costs no allocation. Blocks of this size and more
// are mapped from the system at the first use of an element, whose pages stay
// untouched (and cost nothing) until an element is written; the heap would
// clear them at once.
inline constexpr std::size_t kMappedBytes = 64 * 1024;
void* map_zeroed(std::size_t bytes);  // nullptr when the system refuses
void unmap(void* p, std::size_t bytes);

enum class Kind { Inline, Mapped, Vector };

template <class T, std::size_t N>
inline constexpr Kind kKind = !kZeroBytes<T>                 ? Kind::Vector
                              : N * sizeof(T) < kMappedBytes ? Kind::Inline
                                                             : Kind::Mapped;

// N elements: small numbers in place; large numbers in a block of their own,
// texts and other values in a std::vector, either made at the first use of an
// element, so that a store that a run never uses costs nothing to build, to
// reset or to free, and a large store is reset by assigning a fresh value
// without building it on the stack.
template <class T, std::size_t N, Kind = kKind<T, N>>
class Elements;

// Small numbers: in place.
template <class T, std::size_t N>
class Elements<T, N, Kind::Inline> {
 public:
  constexpr Elements() = default;
  constexpr explicit Elements(const T& value) { std::fill(v_, v_ + N, value); }
  T* data() { return v_; }
  const T* data() const { return v_; }
  // Numbers in place are not followed.
  bool untouched() const { return false; }
  void fill(const T& value) { std::fill(v_, v_ + N, value); }
  T* begin() { return v_; }
  T* end() { return v_ + N; }
  const T* begin() const { return v_; }
  const T* end() const { return v_ + N; }
  bool operator==(const Elements& other) const { return std::equal(v_, v_ + N, other.v_); }

 private:
  T v_[N]{};
};

// Large numbers: a block mapped (calloc'ed when the system refuses) at the
// first use of an element.
template <class T, std::size_t N>
class Elements<T, N, Kind::Mapped> {
 public:
  constexpr Elements() = default;
  constexpr explicit Elements(const T& value) : value_(value) {}
  Elements(const Elements& other) : value_(other.value_) {
    if (other.p_ != nullptr) {
      raw();
      std::memcpy(p_, other.p_, kBytes);
    }
  }
  Elements(Elements&& other) noexcept : p_(other.p_), mapped_(other.mapped_), value_(other.value_) {
    other.p_ = nullptr;
    other.mapped_ = false;
  }
  Elements& operator=(const Elements& other) {
    if (this != &other) {
      if (other.p_ == nullptr) {
        release();
      } else {
        if (p_ == nullptr) raw();
        std::memcpy(p_, other.p_, kBytes);
      }
      value_ = other.value_;
    }
    return *this;
  }
  Elements& operator=(Elements&& other) noexcept {
    if (this != &other) {
      release();
      p_ = other.p_;
      mapped_ = other.mapped_;
      value_ = other.value_;
      other.p_ = nullptr;
      other.mapped_ = false;
    }
    return *this;
  }
  ~Elements() { release(); }

  T* data() { return p_ != nullptr ? p_ : made(); }
  const T* data() const { return p_ != nullptr ? p_ : made(); }
  // True while no element has been used: all hold their start value.
  bool untouched() const { return p_ == nullptr; }
  // Filling a block not made yet with its start value (the same bytes)
  // leaves it untouched.
  void fill(const T& value) {
    if (p_ == nullptr && std::memcmp(&value, &value_, sizeof(T)) == 0) return;
    std::fill(data(), data() + N, value);
  }
  T* begin() { return data(); }
  T* end() { return data() + N; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + N; }
  bool operator==(const Elements& other) const { return std::equal(begin(), end(), other.begin()); }

 private:
  static constexpr std::size_t kBytes = N * sizeof(T);
  // Out of line, so that an element's access stays small enough to inline.
  [[gnu::noinline]] T* made() const {
    const T zero{};
    if (std::memcmp(&value_, &zero, sizeof(T)) == 0) {
      zeroed();
    } else {
      raw();
      std::fill(p_, p_ + N, value_);
    }
    return p_;
  }
  void zeroed() const {
    p_ = static_cast<T*>(map_zeroed(kBytes));
    mapped_ = p_ != nullptr;
    if (mapped_) return;
    p_ = static_cast<T*>(std::calloc(1, kBytes));
    if (p_ == nullptr) throw std::bad_alloc();
  }
  void raw() const {
    mapped_ = false;
    p_ = static_cast<T*>(std::malloc(kBytes));
    if (p_ == nullptr) throw std::bad_alloc();
  }
  void release() {
    if (mapped_) {
      unmap(p_, kBytes);
    } else {
      std::free(p_);
    }
    p_ = nullptr;
    mapped_ = false;
  }
  mutable T* p_ = nullptr;  // null until an element is used
  mutable bool mapped_ = false;
  T value_{};  // what every element starts as
};

// Texts and other values: a std::vector made at the first use of an element.
template <class T, std::size_t N>
class Elements<T, N, Kind::Vector> {
 public:
  constexpr Elements() = default;
  constexpr explicit Elements(const T& value) : value_(value) {}
  T* data() { return made().data(); }
  const T* data() const { return made().data(); }
  // True while no element has been used: all hold their start value.
  bool untouched() const { return v_.empty(); }
  // Filling a table of texts not made yet with its start text leaves it
  // untouched.
  void fill(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      if (v_.empty() && value == value_) return;
    }
    std::fill(begin(), end(), value);
  }
  auto begin() { return made().begin(); }
  auto end() { return made().end(); }
  auto begin() const { return made().begin(); }
  auto end() const { return made().end(); }
  bool operator==(const Elements& other) const {
    if (v_.empty() && other.v_.empty()) return value_ == other.value_;
    return made() == other.made();
  }

 private:
  std::vector<T>& made() const {
    if (v_.empty()) v_.assign(N, value_);
    return v_;
  }
  mutable std::vector<T> v_;  // empty until an element is used
  T value_{};                 // what every element starts as
};

}  // namespace array_storage

// Elements Lo..Hi.
template <class T, int Lo, int Hi>
class Bounded {
  static_assert(Hi >= Lo, "empty array");

 public:
  static constexpr int lower = Lo;
  static constexpr int upper = Hi;
  static constexpr int extent = Hi - Lo + 1;

  constexpr Bounded() = default;
  constexpr explicit Bounded(const T& value) : v_(value) {}

  T& operator[](int i) {
    if (i < Lo || i > Hi) index_fault(i, Lo, Hi);
    return v_.data()[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](int i) const {
    if (i < Lo || i > Hi) index_fault(i, Lo, Hi);
    return v_.data()[static_cast<std::size_t>(i - Lo)];
  }
  static constexpr bool in_range(int i) { return i >= Lo && i <= Hi; }
  void fill(const T& value) { v_.fill(value); }
  // True while every element surely holds its start value (storage not made
  // yet; numbers held in place are not followed).
  bool untouched() const { return v_.untouched(); }

  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }
  bool operator==(const Bounded&) const = default;

 private:
  array_storage::Elements<T, extent> v_;
};

// Elements 1..N.
template <class T, int N>
using Array1 = Bounded<T, 1, N>;

// How a table's elements lie in memory: a row's elements side by side, or
// a column's. A table whose rows are only used at their start lies by
// column, so that the pages of their unused ends are never touched.
enum class Layout { ByRow, ByColumn };

// Elements (1..N, 1..M).
template <class T, int N, int M, Layout L = Layout::ByRow>
class Array2 {
 public:
  static constexpr int rows = N;
  static constexpr int cols = M;

  constexpr Array2() = default;
  constexpr explicit Array2(const T& value) : v_(value) {}

  T& operator()(int i, int j) { return v_.data()[at(i, j)]; }
  const T& operator()(int i, int j) const { return v_.data()[at(i, j)]; }
  // Elements (i, 1..M).
  std::span<T, M> row(int i) requires(L == Layout::ByRow) {
    return std::span<T, M>(&(*this)(i, 1), M);
  }
  void fill(const T& value) { v_.fill(value); }
  bool untouched() const { return v_.untouched(); }  // as Bounded::untouched
  bool operator==(const Array2&) const = default;

 private:
  static std::size_t at(int i, int j) {
    if (i < 1 || i > N) index_fault(i, 1, N);
    if (j < 1 || j > M) index_fault(j, 1, M);
    if constexpr (L == Layout::ByColumn) {
      return static_cast<std::size_t>(j - 1) * N + static_cast<std::size_t>(i - 1);
    } else {
      return static_cast<std::size_t>(i - 1) * M + static_cast<std::size_t>(j - 1);
    }
  }
  array_storage::Elements<T, static_cast<std::size_t>(N) * M> v_;
};

// Elements (1..N, 1..M, 1..K).
template <class T, int N, int M, int K>
class Array3 {
 public:
  constexpr Array3() = default;
  constexpr explicit Array3(const T& value) : v_(value) {}

  T& operator()(int i, int j, int k) { return v_.data()[at(i, j, k)]; }
  const T& operator()(int i, int j, int k) const { return v_.data()[at(i, j, k)]; }
  // Elements (i, j, 1..K).
  std::span<T, K> row(int i, int j) { return std::span<T, K>(&(*this)(i, j, 1), K); }
  void fill(const T& value) { v_.fill(value); }
  bool untouched() const { return v_.untouched(); }  // as Bounded::untouched
  bool operator==(const Array3&) const = default;

 private:
  static std::size_t at(int i, int j, int k) {
    if (i < 1 || i > N) index_fault(i, 1, N);
    if (j < 1 || j > M) index_fault(j, 1, M);
    if (k < 1 || k > K) index_fault(k, 1, K);
    return (static_cast<std::size_t>(i - 1) * M + static_cast<std::size_t>(j - 1)) * K +
           static_cast<std::size_t>(k - 1);
  }
  array_storage::Elements<T, static_cast<std::size_t>(N) * M * K> v_;
};

}  // namespace halv
