// The characters that part the items of a model line, in one place: the
// getters, the word count and the word splitting all ask these sets.
//
//   LineSeparators  blank, comma, tab: what lies between the words of a line
//                   (a run of them counts as one).
//   WordEnds        those and the bar "|", which ends a word the getters take
//                   (and is passed over before it).
//   XmlWordEnds     those and "<", which also ends a word in an XML line.
//   PhraseEnds      comma and tab: a phrase keeps its blanks and bars.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halv {

// A set of at most five characters, asked one character at a time, through
// a table, or 16 characters at a time where the processor can.
template <char... kChars>
struct CharSet {
  static_assert(sizeof...(kChars) >= 1 && sizeof...(kChars) <= 5);

  template <char... kMore>
  using With = CharSet<kChars..., kMore...>;

  static constexpr bool has(char c) { return ((c == kChars) || ...); }

  // has() for every byte, for the readers that look one up per character.
  struct Table {
    bool in[256] = {};
    constexpr Table() {
      for (const char c : {kChars...}) in[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool operator[](char c) const { return in[static_cast<unsigned char>(c)]; }
  };
  static constexpr Table kTable{};

#if defined(__SSE2__)
  // Bit k set when p[k] is in the set, for the 16 characters from p.
  static unsigned mask16(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(kChars)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
  }
#endif

  // The index, from `from` on, of the first character of s in the set, or
  // the size of s. Words and phrases are mostly followed by the blanks that
  // pad their line: the characters are looked at 16 at a time while 16 of
  // them remain.
  static std::size_t find(std::string_view s, std::size_t from) {
    const char* p = s.data();
    const std::size_t n = s.size();
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
      const unsigned bits = mask16(p + i);
      if (bits != 0) return i + static_cast<std::size_t>(std::countr_zero(bits));
    }
#endif
    for (; i < n; ++i) {
      if (has(p[i])) return i;
    }
    return n;
  }
};

using LineSeparators = CharSet<' ', ',', '\t'>;
using WordEnds = LineSeparators::With<'|'>;
using XmlWordEnds = WordEnds::With<'<'>;
using PhraseEnds = CharSet<',', '\t'>;

}  // namespace halv
