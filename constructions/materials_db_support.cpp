/*
 * Thin helpers over the line readers and getters, with which a text database is opened, stepped
 * through to its next line of data and split into keyword and remainder. The position that
 * first_word leaves behind is where the getters, or rest_of_line, carry on along the same line.
 */
#include "constructions/materials_db_support.h"

#include "common/common_stores.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/model_limits.h"

namespace halv::dbtext {

void next_item_line(int unit, std::string& line, int& items, bool width_long, int report,
                    std::string_view description, int& ier) {
  for (;;) {
    ier = 0;
    if (width_long) {
      LSTRIPC(unit, line, 99, items, report, description, ier);
    } else {
      STRIPC(unit, line, 99, items, report, description, ier);
    }
    // Only a good read without items goes round again; a reader's error ends the loop.
    if (ier != 0 || items > 0) return;
  }
}

bool open_database(int unit, const std::string& file, int& ier) {
  std::string name = file;
  int open_status = 0;
  OPENSEQ(unit, name, 1, open_status);
  if (open_status != 0) {
    ier = open_status;
    return false;
  }
  CurrentFileName.name = std::string(file);
  return true;
}

bool keyword_is(std::string_view word, std::string_view first, std::string_view second,
                std::size_t n) {
  // With n = 5 the word "*itemdoc" also passes as "*item", so a caller must test the longer
  // keyword first.
  const std::string head = cut(word, n);
  return head == cut(first, n) || head == cut(second, n);
}

std::string first_word(std::string_view line, int& pos) {
  pos = 0;
  std::string word;
  int st = 0;
  EGETW(line, pos, word, 32, "-", "keyword", st);
  return word;
}

std::string rest_of_line(std::string_view line, int& pos, int width, std::string_view description) {
  std::string rest;
  int st = 0;
  EGETRM(line, pos, rest, width, "-", description, st);
  if (st != 0) return {};
  return std::string(trim(rest));
}

}  // namespace halv::dbtext
