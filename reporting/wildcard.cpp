#include "reporting/wildcard.h"

namespace halv {

namespace {

// Matches the name character c against the set whose "[" is just behind p.
// Leaves p on the closing "]"; returns 1 or 0, and -1 for a set that is not
// closed before the end of the pattern.
int matchSet(const char*& p, char c) {
  bool negate = false;
  if (*p == '!') {
    negate = true;
    ++p;
  }
  const char* const firstMember = p;
  int fit = 0;
  do {
    if (*p == '\0') return -1;
    if (fit == 0) {
      const signed char before = static_cast<signed char>(p[-1]);
      const signed char after = static_cast<signed char>(p[1]);
      if (*p == '-' && p != firstMember && p[1] != ']' && p[1] != '\0' && before < after) {
        const signed char sc = static_cast<signed char>(c);
        if (sc >= before && sc <= after) {
          fit = 1;
          ++p;
        }
      } else {
        fit = (*p == c) ? 1 : 0;
      }
    }
    ++p;
  } while (*p != ']');
  return negate ? 1 - fit : fit;
}

// Whether the pattern element at p matches the name character c; on a match p
// moves past the element.
bool matchOne(const char*& p, char c) {
  if (*p == '?') {
    ++p;
    return true;
  }
  if (*p == '[') {
    const char* q = p + 1;
    if (matchSet(q, c) != 1) return false;
    p = q + 1;
    return true;
  }
  if (*p != c) return false;
  ++p;
  return true;
}

// Matches the rest of the name from n against the rest of the pattern from
// the "*" at p: 1 or 0. One backtrack point: on a mismatch after a "*", the
// star takes one more name character and the rest is tried again. Every
// element but "*" takes exactly one character, so this finds a match
// whenever one exists, in time bounded by pattern length times name length.
std::int32_t matchStar(const char* p, const char* n) {
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*n != '\0') {
    if (*p == '*') {
      while (*p == '*') ++p;
      starPattern = p;
      starName = n;
      continue;
    }
    if (*p != '\0' && matchOne(p, *n)) {
      ++n;
      continue;
    }
    p = starPattern;
    n = ++starName;
  }
  while (*p == '*') ++p;
  return *p == '\0' ? 1 : 0;
}

}  // namespace

// Up to the first "*" every element takes one name character; from there
// matchStar matches the rest.
std::int32_t wildcardMatch(const char* pattern, const char* name) {
  const char* p = pattern;
  const char* n = name;
  while (*p != '*') {
    if (*n == '\0') return *p == '\0' ? 1 : 0;
    if (*p == '\0' || !matchOne(p, *n)) return 0;
    ++n;
  }
  return matchStar(p, n);
}

}  // namespace halv
