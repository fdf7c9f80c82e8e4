// Fixed-size arrays indexed as the model counts: from 1 (or from a given lower
// bound). Every index is checked; an index outside the bounds is a program
// fault and throws std::out_of_range, it never reads or writes past the store.
// Storage is on the heap, so large stores can be reset by assigning a fresh
// value without building it on the stack.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace halv {

[[noreturn]] void index_fault(long index, long lo, long hi);

namespace array_storage {

// Element types whose zero value is all zero bytes.
template <class T>
inline constexpr bool kZeroBytes =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>;

// n elements on the heap. In general a std::vector made at the first use of
// an element: a store of texts that a run never uses costs nothing to build,
// to reset or to free. For numbers, calloc'ed memory, so that the pages of a
// large zero-filled store are not touched (and not faulted in) until an
// element is written.
template <class T, bool = kZeroBytes<T>>
class Elements {
 public:
  explicit Elements(std::size_t n) : n_(n) {}
  Elements(std::size_t n, const T& value) : n_(n), value_(value) {}
  T* data() { return made().data(); }
  const T* data() const { return made().data(); }
  std::size_t size() const { return n_; }
  // True while no element has been used: all hold their start value.
  bool untouched() const { return v_.empty(); }
  auto begin() { return made().begin(); }
  auto end() { return made().end(); }
  auto begin() const { return made().begin(); }
  auto end() const { return made().end(); }
  bool operator==(const Elements& other) const {
    if (n_ != other.n_) return false;
    if (v_.empty() && other.v_.empty()) return value_ == other.value_;
    return made() == other.made();
  }

 private:
  std::vector<T>& made() const {
    if (v_.empty()) v_.assign(n_, value_);
    return v_;
  }
  mutable std::vector<T> v_;  // empty until an element is used
  std::size_t n_;
  T value_{};  // what every element starts as
};

// Zero-filled blocks of this size and more are mapped from the system, whose
// pages stay untouched (and cost nothing) until an element is written; the
// heap would clear them at once.
inline constexpr std::size_t kMappedBytes = 64 * 1024;
void* map_zeroed(std::size_t bytes);  // nullptr when the system refuses
void unmap(void* p, std::size_t bytes);

template <class T>
class Elements<T, true> {
 public:
  explicit Elements(std::size_t n) : n_(n) { zeroed(); }
  Elements(std::size_t n, const T& value) : n_(n) {
    const T zero{};
    if (std::memcmp(&value, &zero, sizeof(T)) == 0) {
      zeroed();
    } else {
      raw();
      std::fill(p_, p_ + n, value);
    }
  }
  Elements(const Elements& other) : n_(other.n_) {
    raw();
    if (n_ != 0) std::memcpy(p_, other.p_, n_ * sizeof(T));
  }
  Elements(Elements&& other) noexcept : p_(other.p_), n_(other.n_), mapped_(other.mapped_) {
    other.p_ = nullptr;
    other.n_ = 0;
    other.mapped_ = false;
  }
  Elements& operator=(const Elements& other) {
    if (this != &other) {
      if (n_ != other.n_) {
        T* p = static_cast<T*>(std::malloc((other.n_ == 0 ? 1 : other.n_) * sizeof(T)));
        if (p == nullptr) throw std::bad_alloc();
        release();
        p_ = p;
        n_ = other.n_;
      }
      if (n_ != 0) std::memcpy(p_, other.p_, n_ * sizeof(T));
    }
    return *this;
  }
  Elements& operator=(Elements&& other) noexcept {
    if (this != &other) {
      release();
      p_ = other.p_;
      n_ = other.n_;
      mapped_ = other.mapped_;
      other.p_ = nullptr;
      other.n_ = 0;
      other.mapped_ = false;
    }
    return *this;
  }
  ~Elements() { release(); }

  T* data() { return p_; }
  const T* data() const { return p_; }
  std::size_t size() const { return n_; }
  // Numbers are not followed: their pages are left to the system.
  bool untouched() const { return false; }
  T* begin() { return p_; }
  T* end() { return p_ + n_; }
  const T* begin() const { return p_; }
  const T* end() const { return p_ + n_; }
  bool operator==(const Elements& other) const {
    return n_ == other.n_ && std::equal(p_, p_ + n_, other.p_);
  }

 private:
  std::size_t bytes() const { return (n_ == 0 ? 1 : n_) * sizeof(T); }
  void zeroed() {
    if (bytes() >= kMappedBytes) {
      p_ = static_cast<T*>(map_zeroed(bytes()));
      mapped_ = p_ != nullptr;
      if (mapped_) return;
    }
    p_ = static_cast<T*>(std::calloc(1, bytes()));
    if (p_ == nullptr) throw std::bad_alloc();
  }
  void raw() {
    mapped_ = false;
    p_ = static_cast<T*>(std::malloc(bytes()));
    if (p_ == nullptr) throw std::bad_alloc();
  }
  void release() {
    if (mapped_) {
      unmap(p_, bytes());
    } else {
      std::free(p_);
    }
    p_ = nullptr;
    mapped_ = false;
  }
  T* p_ = nullptr;
  std::size_t n_;
  bool mapped_ = false;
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

  Bounded() : v_(extent) {}
  explicit Bounded(const T& value) : v_(extent, value) {}

  T& operator[](int i) {
    if (i < Lo || i > Hi) index_fault(i, Lo, Hi);
    return v_.data()[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](int i) const {
    if (i < Lo || i > Hi) index_fault(i, Lo, Hi);
    return v_.data()[static_cast<std::size_t>(i - Lo)];
  }
  static constexpr bool in_range(int i) { return i >= Lo && i <= Hi; }
  void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }
  // True while every element surely holds its start value (texts and other
  // non-numbers whose storage is not made yet).
  bool untouched() const { return v_.untouched(); }

  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }
  bool operator==(const Bounded&) const = default;

 private:
  array_storage::Elements<T> v_;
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

  T& operator()(int i, int j) { return v_.data()[at(i, j)]; }
  const T& operator()(int i, int j) const { return v_.data()[at(i, j)]; }
  // Elements (i, 1..M).
  std::span<T, M> row(int i) { return std::span<T, M>(&(*this)(i, 1), M); }
  void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }
  bool untouched() const { return v_.untouched(); }  // as Bounded::untouched
  bool operator==(const Array2&) const = default;

 private:
  static std::size_t at(int i, int j) {
    if (i < 1 || i > N) index_fault(i, 1, N);
    if (j < 1 || j > M) index_fault(j, 1, M);
    return static_cast<std::size_t>(i - 1) * M + static_cast<std::size_t>(j - 1);
  }
  array_storage::Elements<T> v_;
};

// Elements (1..N, 1..M, 1..K).
template <class T, int N, int M, int K>
class Array3 {
 public:
  Array3() : v_(static_cast<std::size_t>(N) * M * K) {}
  explicit Array3(const T& value) : v_(static_cast<std::size_t>(N) * M * K, value) {}

  T& operator()(int i, int j, int k) { return v_.data()[at(i, j, k)]; }
  const T& operator()(int i, int j, int k) const { return v_.data()[at(i, j, k)]; }
  // Elements (i, j, 1..K).
  std::span<T, K> row(int i, int j) { return std::span<T, K>(&(*this)(i, j, 1), K); }
  void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }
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
  array_storage::Elements<T> v_;
};

}  // namespace halv
