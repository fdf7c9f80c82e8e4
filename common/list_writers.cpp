#include "common/list_writers.h"

#include "common/fixed_text.h"
#include "common/number_text.h"

namespace halv {
namespace {

// The character between two items; any letter other than T, S and C leaves
// the blank of the delimiter's place.
char delimiter_char(char letter) {
  switch (letter) {
    case 'T':
      return '\t';
    case 'C':
      return ',';
    default:
      return ' ';
  }
}

// Writes items first..last, item(i, out) giving the text of element i.
template <class Item>
void write_list(int first, int last, std::size_t size, Item item, char delimiter, std::string& text,
                int width, int& length, int& next) {
  length = 0;
  next = 0;
  text.clear();
  const char between = delimiter_char(delimiter);
  std::string piece;
  for (int i = first; i <= last; ++i) {
    if (i < 1 || static_cast<std::size_t>(i) > size) index_fault(i, 1, static_cast<long>(size));
    item(i, piece);
    const int pos = static_cast<int>(text.size()) + 1;  // where this item starts
    const int end = pos + static_cast<int>(piece.size()) - 1;
    if (end + 1 >= width) {
      if (i == first) {
        // Not even one item fits: calling again from the same item would
        // never end, so the caller is told the text is too short.
        next = kListTextTooShort;
        return;
      }
      text.push_back(' ');  // the stop keeps the delimiter and one blank after it
      length = pos;
      next = i - 1;
      return;
    }
    text += piece;
    if (i < last) text.push_back(between);
  }
  length = static_cast<int>(text.size());
}

template <class Writer>
void real_list(Writer writer, int first, int last, std::span<const float> array, char delimiter,
               std::string& text, int width, int& length, int& next) {
  write_list(
      first, last, array.size(),
      [&](int i, std::string& piece) {
        int n = 0;
        int status = 0;
        writer(array[static_cast<std::size_t>(i - 1)], piece, n, status);
        piece.resize(static_cast<std::size_t>(n), ' ');
      },
      delimiter, text, width, length, next);
}

// A text element up to its trimmed length (at least one character), cut.
void text_list(std::size_t cut_at, int first, int last, std::span<const std::string> array,
               char delimiter, std::string& text, int width, int& length, int& next) {
  write_list(
      first, last, array.size(),
      [&](int i, std::string& piece) {
        piece = cut(trimmed_or_blank(array[static_cast<std::size_t>(i - 1)]), cut_at);
      },
      delimiter, text, width, length, next);
}

}  // namespace

void RLIST16(int first, int last, std::span<const float> array, char delimiter, std::string& text,
             int width, int& length, int& next) {
  real_list(REL16STR, first, last, array, delimiter, text, width, length, next);
}

void RLIST12(int first, int last, std::span<const float> array, char delimiter, std::string& text,
             int width, int& length, int& next) {
  real_list(REL12STR, first, last, array, delimiter, text, width, length, next);
}

void RLIST10(int first, int last, std::span<const float> array, char delimiter, std::string& text,
             int width, int& length, int& next) {
  real_list(REL10STR, first, last, array, delimiter, text, width, length, next);
}

void RLISTE(int first, int last, std::span<const float> array, char delimiter, std::string& text,
            int width, int& length, int& next) {
  real_list(RELESTR, first, last, array, delimiter, text, width, length, next);
}

void ILIST(int first, int last, std::span<const int> array, char delimiter, std::string& text,
           int width, int& length, int& next) {
  write_list(
      first, last, array.size(),
      [&](int i, std::string& piece) {
        int n = 0;
        int status = 0;
        INTSTR(array[static_cast<std::size_t>(i - 1)], piece, n, status);
      },
      delimiter, text, width, length, next);
}

void SLIST32(int first, int last, std::span<const std::string> array, char delimiter,
             std::string& text, int width, int& length, int& next) {
  text_list(32, first, last, array, delimiter, text, width, length, next);
}

void SLIST48(int first, int last, std::span<const std::string> array, char delimiter,
             std::string& text, int width, int& length, int& next) {
  text_list(48, first, last, array, delimiter, text, width, length, next);
}

void slist24_column(int first, int last, std::span<const std::string> column_items, char delimiter,
                    std::string& text, int width, int& length, int& next) {
  text_list(24, first, last, column_items, delimiter, text, width, length, next);
}

}  // namespace halv
