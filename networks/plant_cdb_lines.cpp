/*
 * Breaks single lines of the components database into the words and attribute fields its readers
 * store. A caller fetches a line with next_line, tells its tag with tag_is and, for an attribute
 * line, passes the group word to group_of and the rest to read_attribute_fields. The position in
 * the line travels through these reads, so they must follow the order of the words. No state is
 * kept here between calls.
 */
#include "networks/plant_cdb_lines.h"

#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"

namespace halv::cdb {

namespace {
constexpr int kMenuPhraseWidth = 48;
}  // namespace

bool next_line(int unit, std::string& line, int& items, std::string_view description) {
  int status = 0;
  STRIPC(unit, line, 99, items, 0, description, status);
  return status == 0;
}

// Each spelling is compared over its own length and case counts: "*Domains" passes for "*Domain",
// while "*DOMAIN" matches neither "*Domain" nor "*domain".
bool tag_is(std::string_view word, std::string_view tag, std::string_view other) {
  return cut(word, tag.size()) == tag || cut(word, other.size()) == other;
}

std::string group_of(std::string_view group_word) {
  return group_word.size() <= 1 ? std::string() : cut(group_word.substr(1), kCdbFieldWidth);
}

void report_attribute_without_word(std::string_view word, std::string_view item_tag) {
  USRMSG("cdb error in attribute type " + std::string(trim(word)) +
             "in component: " + pad(item_tag, kCdbTagWidth),
         "", "W");
}

bool read_attribute_fields(std::string_view line, int& pos, ComponentAttribute& a) {
  int st = 0;
  std::string type;
  EGETW(line, pos, type, kCdbFieldWidth, "W", "atrib data type", st);
  EGETW(line, pos, a.external_source, kCdbFieldWidth, "W", "atrib external or -", st);
  EGETW(line, pos, a.external_tag, kCdbFieldWidth, "W", "atrib ext tag or -", st);
  const std::string kind = cut(type, 4);
  const auto numbers = [&](std::string_view name, std::string_view value, std::string_view minimum,
                           std::string_view maximum) {
    a.data_type = name;
    EGETW(line, pos, a.value, kCdbFieldWidth, "W", value, st);
    EGETW(line, pos, a.minimum, kCdbFieldWidth, "W", minimum, st);
    EGETW(line, pos, a.maximum, kCdbFieldWidth, "W", maximum, st);
  };
  // A type of none of these kinds reads no value, so the next word on the line goes to
  // static_user.
  if (kind == "intg" || kind == "INTG") {
    numbers("intg", "intg value", "intg min", "intg max");
  } else if (kind == "real" || kind == "REAL") {
    numbers("real", "real value", "real min", "real max");
  } else if (kind == "text" || kind == "TEXT") {
    a.data_type = "text";
    EGETP(line, pos, a.value, kCdbValueWidth, "W", "data string", st);
  }
  EGETW(line, pos, a.static_user, kCdbFieldWidth, "W", "static:user", st);
  std::string menu;
  EGETP(line, pos, menu, kMenuPhraseWidth, "-", "atrib menu", st);
  a.menu_text = std::string(trim_right(cut(menu, kCdbMenuWidth)));
  std::string units;
  int units_status = 0;
  EGETW(line, pos, units, kCdbFieldWidth, "-", "units", units_status);
  if (a.data_type == "text") {
    a.units.clear();
  } else {
    a.units = units.empty() ? "(-)" : units;
  }
  // Tested on the phrase as read, before its cut; a failure in the other fields does not change
  // the result.
  return !is_blank(menu);
}

}  // namespace halv::cdb
