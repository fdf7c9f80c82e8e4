/*
 * Sorts arrays in place and counts integers into bins. The four sort entries share one quicksort
 * template and differ in the comparison they hand it and in whether a second array is carried.
 * Equal keys may change their relative order. DISTRIB uses none of that: one pass finds the range,
 * the bin width follows from it, a second pass counts, and a third takes the mode and the
 * cumulative counts from which the table is shown.
 */
#include "common/sorting.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "common/arrays.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/string_utils.h"

namespace halv {
namespace {

// Singleton's quicksort (median of three, the longer part deferred) over
// keys 1..n; before(a, b) is the order wanted. A descending sort uses the
// reversed comparison, which orders exactly as negating every key would,
// without negating (the smallest integer has no negative).
template <class Key, class Before>
void quicksort(std::span<Key> x, std::span<int> carried, bool carry, int n, Before before) {
  if (static_cast<std::size_t>(n) > x.size()) index_fault(n, 1, static_cast<long>(x.size()));
  if (carry && static_cast<std::size_t>(n) > carried.size())
    index_fault(n, 1, static_cast<long>(carried.size()));
  auto key = [&](int i) -> Key& { return x[static_cast<std::size_t>(i - 1)]; };
  auto exchange = [&](int a, int b) {
    std::swap(key(a), key(b));
    if (carry)
      std::swap(carried[static_cast<std::size_t>(a - 1)], carried[static_cast<std::size_t>(b - 1)]);
  };
  // The split factor 0.375 adjusted once (+0.0390625) before the first
  // partition.
  constexpr double kSplit = 0.375 + 0.0390625;
  struct Segment {
    int first, last;
  };
  // Deferring the longer part keeps the stack within log2(n) segments.
  std::vector<Segment> pending;
  int i = 1;
  int j = n;
  for (;;) {
    // A part of one key is already in order, so the last deferred part is taken up; the sort ends
    // when none waits.
    if (j - i < 1) {
      if (pending.empty()) return;
      i = pending.back().first;
      j = pending.back().last;
      pending.pop_back();
      continue;
    }
    // The factor is below 1, so p stays under j: for keys 1 to 10 it is 1 + int(9 * 0.4140625) =
    // 4.
    const int p = i + static_cast<int>((j - i) * kSplit);
    // A copy, not a reference: the exchanges move the key at p while t must hold the pivot's
    // value.
    Key t = key(p);
    if (before(t, key(i))) {
      exchange(p, i);
      t = key(p);
    }
    if (before(key(j), t)) {
      exchange(p, j);
      t = key(p);
      if (before(t, key(i))) {
        exchange(p, i);
        t = key(p);
      }
    }
    // The ends now lie on either side of t or equal it, so both scans stop inside i..j without a
    // bounds test. Weakening either comparison to admit equal keys would let a scan run past the
    // end.
    int l = j;
    int k = i;
    for (;;) {
      do --l;
      while (before(t, key(l)));
      do ++k;
      while (before(key(k), t));
      if (k > l) break;
      exchange(k, l);
    }
    if (l - i > j - k) {
      pending.push_back({i, l});
      i = k;
    } else {
      pending.push_back({k, j});
      j = l;
    }
  }
}

template <class Key>
void sort_numbers(std::span<Key> keys, std::span<int> carried, int n, int flag) {
  // Must come before quicksort, whose size check would turn a negative n into a huge unsigned
  // number and fault.
  if (n < 2) return;
  switch (flag) {
    case 1:
    case 2:
      quicksort(keys, carried, flag == 2, n, [](Key a, Key b) { return a < b; });
      break;
    case -1:
    case -2:
      quicksort(keys, carried, flag == -2, n, [](Key a, Key b) { return a > b; });
      break;
    default:
      break;
  }
}

// Texts compare by character codes, the shorter counting as padded with
// blanks; the first 96 characters are significant.
bool text_before(const std::string& a, const std::string& b) {
  constexpr std::size_t kSignificant = 96;
  const std::size_t n = std::min(std::max(a.size(), b.size()), kSignificant);
  for (std::size_t i = 0; i < n; ++i) {
    // Codes are taken unsigned, so bytes above 127 sort after ASCII. With the padding "ab" equals
    // "ab ", yet "ab" followed by a tab comes before "ab", as 9 is below 32.
    const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
    const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
    if (ca != cb) return ca < cb;
  }
  return false;
}

}  // namespace

void SORTINT(std::span<int> keys, std::span<int> carried, int n, int flag) {
  sort_numbers(keys, carried, n, flag);
}

void SORTREAL(std::span<float> keys, std::span<int> carried, int n, int flag) {
  sort_numbers(keys, carried, n, flag);
}

void SORTSTR(std::span<std::string> texts, int n) {
  if (n >= 2) quicksort(texts, {}, false, n, text_before);
}

void SORTSTRX(std::span<std::string> texts, std::span<int> carried, int n) {
  if (n >= 2) quicksort(texts, carried, true, n, text_before);
}

void DISTRIB(int trace, int channel, std::span<const int> data, int n, std::vector<int>& counts,
             std::vector<int>& cumulative, int max_bins, int& lowest, int& highest, int& mode_count,
             int& mode_bin, int& mode_value) {
  if (n > 0 && static_cast<std::size_t>(n) > data.size())
    index_fault(n, 1, static_cast<long>(data.size()));
  const std::span<const int> values = data.first(static_cast<std::size_t>(std::max(n, 0)));
  lowest = 10000;
  highest = -10000;
  for (int x : values) {
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  const bool show = trace > 0;
  if (show) edisp(channel, "The data range is" + fmt_I(lowest, 8) + " to" + fmt_I(highest, 8));

  // The range is taken in 64 bits: the extreme integers span more than 32.
  const long long range = static_cast<long long>(highest) - lowest;
  // The smallest width whose quotient is below max_bins wins, which gives at most max_bins bins.
  // For a range of 25 and max_bins 10, widths 1 and 2 give 25 and 12, width 3 gives 8, hence 9
  // bins. If none fits, 12 stays and the bins may be more.
  int width = 12;
  for (int w = 1; w <= 12; ++w)
    if (range / w < max_bins) {
      width = w;
      break;
    }
  const long long bins = range / width + 1;
  // Without data the range is -20000 and bins is negative; the clamp then leaves just the unused
  // element 0, and the loops over bins do not run.
  const std::size_t slots = static_cast<std::size_t>(std::max(bins, 0LL)) + 1;
  counts.assign(slots, 0);
  cumulative.assign(slots, 0);

  int below = 0;
  int above = 0;
  for (int x : values) {
    const long long b = (static_cast<long long>(x) - lowest) / width;
    if (b < 0)
      ++below;
    else if (b > bins - 1)
      ++above;
    else
      ++counts[static_cast<std::size_t>(b) + 1];
  }

  mode_count = 0;
  mode_bin = 0;
  int total = 0;
  for (long long b = 1; b <= bins; ++b) {
    const std::size_t s = static_cast<std::size_t>(b);
    if (counts[s] > mode_count) {
      mode_count = counts[s];
      mode_bin = static_cast<int>(b);
      mode_value = static_cast<int>(lowest + (b - 1) * width);
    }
    cumulative[s] = counts[s] + (b > 1 ? cumulative[s - 1] : 0);
    total += counts[s];
  }
  if (!show) return;

  edisp(channel, " Bin  data    Distri-  freq.   cumulative  cumulative");
  edisp(channel, "      range   bution    (%)   distribution  freq (%)");
  for (long long b = 1; b <= bins; ++b) {
    const std::size_t s = static_cast<std::size_t>(b);
    const long long lo = lowest + (b - 1) * width;
    std::string range_text = fmt_I(lo, 3) + "-";
    // The second figure is the next bin's lower value: with width 3, the bin shown as 0-3 holds 0,
    // 1 and 2.
    if (width > 1) range_text += fmt_I(lo + width, 3);
    std::string packed;
    int status = 0;
    SEPSTR(range_text, packed, 'N', status);
    // The total cannot be 0 here, since there are bins only when there are data.
    const float percent = static_cast<float>(counts[s]) * 100.0f / static_cast<float>(total);
    const float cumulative_percent =
        static_cast<float>(cumulative[s]) * 100.0f / static_cast<float>(total);
    std::string line = fmt_I(b, 3) + "  " + pad(packed, 10) + fmt_I(counts[s], 5) + "  " +
                       fmt_F(percent, 6, 2) + fmt_I(cumulative[s], 9) +
                       fmt_F(cumulative_percent, 12, 2);
    if (b == 1) line += "  " + fmt_I(below, 6) + " below";
    if (b == bins && b != 1) line += "  " + fmt_I(above, 6) + " above";
    edisp(channel, cut(line, kFeedbackLineWidth));
  }
}

}  // namespace halv
