// Pieces shared by the components database scan and the item search.
#pragma once

#include <string>
#include <string_view>

#include "networks/plant_cdb.h"

namespace halv::cdb {

// Width of a first word or tag as the readers take it.
inline constexpr int kWordWidth = 24;

// Reads the next line of the database (comments passed over, items counted,
// read errors and the end of the file silent). False when no line was read.
bool next_line(int unit, std::string& line, int& items, std::string_view description);

// The first word of a line begins with one of the two spellings of a tag,
// compared on the tag's length.
bool tag_is(std::string_view word, std::string_view tag, std::string_view other);

// The fields after the group word of an attribute line, from pos on. False
// when the line gives no menu text.
bool read_attribute_fields(std::string_view line, int& pos, ComponentAttribute& attribute);

// The attribute's group from its group word: characters 2 onward, at most
// 12.
std::string group_of(std::string_view group_word);

// The warning for an attribute line without any word.
void report_attribute_without_word(std::string_view word, std::string_view item_tag);

}  // namespace halv::cdb
