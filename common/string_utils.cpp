#include "common/string_utils.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/run_stores.h"
#include "common/separators.h"

namespace halv {
namespace {

constexpr std::size_t kNameScratch = 124;  // cleaned names
constexpr std::size_t kPathScratch = 144;  // Windows-form paths

bool is_control(char c) { return static_cast<unsigned char>(c) < 32; }

// The characters that may not stand in a name; NOSPNAME keeps '/' and '\'.
bool unsafe_in_name(char c) {
  constexpr std::string_view kUnsafe = "\"#&'()*,<>[]^`~";
  return kUnsafe.find(c) != std::string_view::npos;
}

std::size_t name_room(int width, std::size_t scratch) {
  return std::min(static_cast<std::size_t>(width < 0 ? 0 : width), scratch);
}

// Leading blanks passed over, then the characters mapped by map(c) until a
// control character or a full result; trailing blanks dropped.
template <class Map>
std::string copy_mapped(std::string_view source, std::size_t room, Map map) {
  std::string out;
  std::string_view s = trim_right(source);
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  for (; i < s.size() && out.size() < room && !is_control(s[i]); ++i) out.push_back(map(s[i]));
  return std::string(trim_right(out));
}

// A cleaned name never begins with ".." (the folder above).
void no_leading_dots(std::string& name) {
  if (name.size() >= 2 && name[0] == '.' && name[1] == '.') name.replace(0, 2, "__");
}

// No part of a path between separators is "..".
void no_parent_parts(std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (end - start == 2 && path.compare(start, 2, "..") == 0) path.replace(start, 2, "__");
    start = end + 1;
  }
}

int split_words(std::string_view line, std::size_t span, Array1<std::string, kSplitWords>& words) {
  words.fill(std::string());
  const std::string_view s = line.substr(0, std::min(span, line.size()));
  int count = 0;
  bool in_word = false;
  for (char c : s) {
    if (LineSeparators::has(c)) {
      in_word = false;
      continue;
    }
    if (!in_word) {
      in_word = true;
      if (count == kSplitWords) break;  // the word table is full
      ++count;
    }
    std::string& w = words[count];
    if (w.size() < static_cast<std::size_t>(kSplitWordWidth)) w.push_back(c);
  }
  return count;
}

// Shows a GETTOKENS message and the text in free form, wrapped at width 100.
void tokens_message(std::string_view message, std::string_view text) {
  edisp248(TerminalChannels.output, cut(ff(message) + std::string(trim_right(text)), 248), 100);
}

#if defined(__SSE2__)
// The bits set in a 16-bit mask, worked out in place: without a popcount
// instruction std::popcount is a library call for every 16 characters.
int bits_in_16(unsigned mask) {
  mask = mask - ((mask >> 1) & 0x5555u);
  mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
  mask = (mask + (mask >> 4)) & 0x0F0Fu;
  return static_cast<int>((mask + (mask >> 8)) & 0x1Fu);
}
#endif

}  // namespace

int NWORDS(std::string_view text) {
  // Every line of a model file is counted as it is read: 16 characters at a
  // time where the processor has the instructions for it. A word starts at
  // a character that is no separator and follows one (or the line's start).
  const std::string_view s = trim_right(text);
  const char* p = s.data();
  const std::size_t n = s.size();
  std::size_t i = 0;
  int count = 0;
  unsigned after_separator = 1;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const unsigned separators = LineSeparators::mask16(p + i);  // bit k: p[i + k]
    const unsigned follows_separator = (separators << 1 | after_separator) & 0xFFFFu;
    count += bits_in_16(~separators & follows_separator & 0xFFFFu);
    after_separator = separators >> 15;
  }
#endif
  for (; i < n; ++i) {
    const unsigned sep = LineSeparators::has(p[i]) ? 1u : 0u;
    count += static_cast<int>(after_separator & (sep ^ 1u));
    after_separator = sep;
  }
  return count;
}

void NWORDSA(std::string_view text, int& count) { count = NWORDS(text); }
void NWORDSB(std::string_view text, int& count) { count = NWORDS(text); }
void NWORDSC(std::string_view text, int& count) { count = NWORDS(text); }

void SEPSTR(std::string_view source, std::string& result, char letter, int& /*status*/) {
  // Scanning up to the trimmed length is enough: a separator after the last
  // word could only add a trailing delimiter, which is removed below.
  const std::string_view s = trim_right(source);
  // Built in place: the geometry writer separates every vertex and list line.
  std::string out;
  out.reserve(s.size());
  char last = ' ';
  for (char c : s) {
    if (!LineSeparators::has(c)) {
      out.push_back(c);
    } else if (!out.empty() && !LineSeparators::has(last)) {
      switch (letter) {
        case 'T':
          out.push_back('\t');
          break;
        case 'C':
          out.push_back(',');
          break;
        case 'N':
          break;
        default:
          out.push_back(' ');
          break;
      }
    }
    if (!out.empty()) last = c;
  }
  out.resize(trim_right(out).size());
  if (!out.empty() &&
      ((letter == 'T' && out.back() == '\t') || (letter == 'C' && out.back() == ',')))
    out.pop_back();
  out.resize(trim_right(out).size());
  result = std::move(out);
}

void LJUSTIFY(std::string_view source, std::string& result, int width) {
  result = copy_mapped(source, name_room(width, source.size()), [](char c) { return c; });
}

void SAFENAME(std::string_view source, std::string& result, int width) {
  result = copy_mapped(source, name_room(width, kNameScratch), [](char c) {
    return (c == ' ' || c == '/' || c == '\\' || unsafe_in_name(c)) ? '_' : c;
  });
  no_leading_dots(result);
}

void NOSPNAME(std::string_view source, std::string& result, int width) {
  const std::size_t room = name_room(width, kNameScratch);
  std::string out;
  for (char c : trim_right(source)) {
    if (c == ' ' || c == '\t' || c == '\0') continue;
    if (is_control(c) || out.size() >= room) break;
    out.push_back(unsafe_in_name(c) ? '_' : c);
  }
  no_parent_parts(out);
  result = out;
}

void TOWINPATH(std::string_view source, std::string& result, int width) {
  result = copy_mapped(source, name_room(width, kPathScratch),
                       [](char c) { return c == '/' ? '\\' : c; });
}

std::string numbered_apart(std::string_view name, std::size_t width,
                           const std::function<bool(const std::string&)>& taken,
                           std::string_view joint) {
  std::string numbered(name);
  for (int n = 2; taken(numbered); ++n) {
    const std::string number = std::string(joint) + std::to_string(n);
    numbered = std::string(trim_right(cut(name, width - number.size()))) + number;
  }
  return numbered;
}

void SHORTNAME(int source_length, int target_length, std::string_view source, std::string& result,
               int& status) {
  const std::size_t t = static_cast<std::size_t>(std::max(target_length, 0));
  const std::string_view s =
      trim_right(source.substr(0, static_cast<std::size_t>(std::max(source_length, 0))));
  status = 0;
  if (t >= s.size()) {
    result = std::string(s);
    return;
  }
  std::string shorter;
  for (char c : s) {
    if (shorter.size() == t + 1) break;
    if (c != ' ' && c != '_' && c != '-') shorter.push_back(c);
  }
  if (shorter.size() > t) {
    shorter.resize(t);
    status = 1;
  }
  result = std::string(trim_right(shorter));
}

int CUTSTR(std::string& text, int width, int keep, int skip) {
  if (keep < 0 || skip < 1 || keep + skip > width) return 1;
  const std::size_t p = static_cast<std::size_t>(keep);
  const std::size_t from = static_cast<std::size_t>(keep + skip - 1);  // position keep + skip
  const std::string_view t = trim_right(text);
  std::string out(t.substr(0, p));
  if (from < t.size()) out.append(t.substr(from));
  text = std::string(trim_right(out));
  return 0;
}

void GETTOKENS(std::string_view text, int& count, Array1<std::string, kMaxTokens>& tokens) {
  tokens.fill(std::string());
  count = 0;
  // Path parts become words: the working text holds the first 246
  // characters with '/' and '\' turned into blanks.
  constexpr std::size_t kScan = 247;
  std::string work = pad(cut(trim_right(text), 246), 248);
  std::replace_if(
      work.begin(), work.end(), [](char c) { return c == '/' || c == '\\'; }, ' ');
  const std::size_t last = trimmed_length(work);
  std::size_t i = 0;
  for (;;) {
    ++count;
    while (i < kScan && work[i] == ' ') ++i;
    if (i >= kScan) {
      tokens_message("GETTOKENS: ran past end of internal 248 char buffer: ", text);
      return;
    }
    while (i < last && work[i] != ' ') ++i;
    if (i >= last) break;
  }
  int pos = 0;
  int status = 0;
  for (int k = 1; k <= std::min(count, kMaxTokens); ++k) {
    EGETW(work, pos, tokens[k], kTokenWidth, "W", "token", status);
    if (status != 0) {
      tokens_message("GETTOKENS: error in getting token: ", text);
      return;
    }
  }
}

void COMMASEP(std::string& text, int wanted, int& result) {
  constexpr std::size_t kWidth = 72;
  if (text.size() < kWidth) text.resize(kWidth, ' ');
  int commas = 0;
  std::size_t last = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < kWidth && commas < wanted; ++i) {
    char& c = text[i];
    if (c == ',') {
      ++commas;
      in_word = false;
      last = i + 1;
    } else if (c != ' ') {
      in_word = true;
    } else if (in_word) {
      c = ',';
      ++commas;
      in_word = false;
      last = i + 1;
    }
  }
  text = std::string(trim_right(text));
  result = commas < wanted ? 1 : -static_cast<int>(last);
}

int FIRSTCODE(std::string_view text) {
  return text.empty() ? 32 : static_cast<unsigned char>(text.front());
}

bool SAMESTR(std::string_view a, std::string_view b) { return same_text(a, b); }

int SPLITWORDS(std::string_view line, Array1<std::string, kSplitWords>& words) {
  return split_words(line, 248, words);
}

int SPLITWORDS2500(std::string_view line, Array1<std::string, kSplitWords>& words) {
  return split_words(line, 2500, words);
}

}  // namespace halv
