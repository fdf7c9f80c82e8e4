// The search of a components database file for one item.
#include <string>

#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "networks/plant_cdb.h"
#include "networks/plant_cdb_lines.h"

namespace halv {

// Holds the item found by the latest search, for callers to read once CDBGetItemData returns. An
// accepted request empties it first and the search then fills it piece by piece, so a search that
// stops early leaves whatever it had gathered by then.
ComponentItemDataType ComponentItemData;

namespace {

// The reset assigns a newly built value, so a field added to the type later is cleared as well
// without a change here.
const StoreReset reset_item_data{[] { ComponentItemData = {}; }};

using cdb::kWordWidth;
using cdb::tag_is;

void warn(std::string_view text) { USRMSG(text, "", "W"); }

// A tag that stands for any domain or category.
bool any(std::string_view tag) { return column(tag, 1) == ' ' || column(tag, 1) == '-'; }

// Trailing blanks do not count, so a word from the file matches a tag padded to full width; a
// difference in letter case still does.
bool same_tag(std::string_view from_file, std::string_view given) {
  return trim_right(from_file) == trim_right(given);
}

struct Request {
  bool parameters = false;
  bool text = false;
};

// How the search finds the domain or the category it was given.
struct Section {
  const char* lines;  // description of the lines read
  const char* first;  // and of their first word
  const char* tag;    // the section's tag, in its two spellings
  const char* other_tag;
  const char* tag_label;  // description of the tag word after it
  const char* description_label;
  const char* after_domain;  // marks in the no-match warning
  const char* after_category;
  // False for categories: when the file runs out during that search, it ends without a warning.
  bool warn_on_failed_read;
};

// In the no-match warning "*" stands behind the tag that was not found and ">" behind the others.
// A failed domain search prints the domain, "*", the category, ">" and then the item.
constexpr Section kDomainSection{"icon header", "domain tag", "*Domain", "*domain", "the domain",
                                 "domain desc", "*",          ">",       true};
constexpr Section kCategorySection{"categories",   "category tag",  "*Category", "*category",
                                   "category tag", "category desc", ">",         "*",
                                   false};

// One search of the database file, opened on unit.
class Search {
 public:
  Search(int unit, std::string_view domain, std::string_view category, std::string_view item,
         Request request)
      : unit_(unit), domain_(domain), category_(category), item_(item), request_(request) {}

  void run();

 private:
  // The position goes back to 0 with each line; otherwise word() and phrase() would carry on from
  // where the previous line was left.
  bool read(std::string_view description) {
    pos_ = 0;
    return cdb::next_line(unit_, line_, items_, description);
  }
  std::string word(std::string_view description) {
    std::string w;
    int st = 0;
    EGETW(line_, pos_, w, kWordWidth, "W", description, st);
    return w;
  }
  std::string phrase(int width, std::string_view description) {
    std::string p;
    int st = 0;
    EGETP(line_, pos_, p, width, "-", description, st);
    return p;
  }
  // The tag on a "*Domain" or "*Category" line, with its description kept.
  std::string tag_and_description(std::string& description, std::string_view tag_label,
                                  std::string_view description_label) {
    // The tag must be taken before the description, because both calls move pos_ along the same
    // line.
    const std::string tag = word(tag_label);
    description = cut(phrase(kCdbMenuWidth, description_label), kCdbMenuWidth);
    return tag;
  }
  void no_match(std::string_view after_domain, std::string_view after_category,
                std::string_view after_item) {
    warn("CDBGetItemData: Scanned database and no match was found for: " +
         pad(domain_, kCdbTagWidth) + std::string(after_domain) + pad(category_, kCdbTagWidth) +
         std::string(after_category) + pad(item_, kCdbTagWidth) + std::string(after_item));
  }
  bool end_of_components(std::string_view first) const {
    // Compares 15 characters, the length of the marker, so anything attached behind it is ignored.
    return cut(first, 15) == "*End_components";
  }
  bool find(const Section& section, const std::string& wanted, std::string& description);
  bool find_item();
  void item_blocks();
  bool text_block();
  void attribute_lines();

  int unit_;
  std::string domain_;
  std::string category_;
  std::string item_;
  Request request_;
  std::string line_;
  int items_ = 0;
  int pos_ = 0;
};

// Reads forward until a line with the section's tag carries the wanted one, and leaves the file
// just behind that line for the next step. It does not go back, so the domain has to be found
// before the category. A category search passes over "*Domain" lines and can therefore match in a
// later domain.
bool Search::find(const Section& section, const std::string& wanted, std::string& description) {
  for (;;) {
    if (!read(section.lines)) {
      if (section.warn_on_failed_read) {
        warn("CDBGetItemData: An error occured during search of the database");
      }
      return false;
    }
    const std::string first = word(section.first);
    if (tag_is(first, section.tag, section.other_tag)) {
      // The description is stored before the tags are compared, so after a failed search it is
      // that of the last section looked at.
      if (same_tag(tag_and_description(description, section.tag_label, section.description_label),
                   wanted)) {
        return true;
      }
    } else if (end_of_components(first)) {
      no_match(section.after_domain, section.after_category, "");
      return false;
    }
  }
}

// Goes on past the end of the category and domain that were asked for.
bool Search::find_item() {
  ComponentItemDataType& d = ComponentItemData;
  for (;;) {
    if (!read("icons")) return false;
    const std::string first = word("icon tag");
    if (tag_is(first, "*Domain", "*domain")) {
      // The descriptions are replaced at each section line passed, so that they belong to the
      // section in which the item is finally found.
      tag_and_description(d.domain_description, "domain tag", "domain desc");
    } else if (tag_is(first, "*Category", "*category")) {
      tag_and_description(d.category_description, "category tag", "category desc");
    } else if (tag_is(first, "*Item", "*item")) {
      const std::string tag = word("item tag");
      if (same_tag(tag, item_)) {
        // Set only on a match: an item_tag that is still empty after a search means that the item
        // was not found.
        d.item_tag = cut(tag, kCdbTagWidth);
        d.item_description = phrase(kCdbItemMenuUsed, "atrib menu");
        return true;
      }
    } else if (end_of_components(first)) {
      no_match(">", ">", "*");
      return false;
    }
  }
}

// The item's text and attributes blocks, as far as the request asks for
// them, up to the end of its attributes or its "*End_item".
void Search::item_blocks() {
  for (;;) {
    if (!read("icons")) return;
    const std::string first = word("icon tag");
    // Ten characters are compared, so "*Attributes" is accepted as well.
    if (cut(first, 10) == "*Attribute" || (request_.parameters && cut(first, 10) == "*attribute")) {
      // The attributes end the work on the item; a text block standing behind them is not read.
      attribute_lines();
      return;
    }
    if (cut(first, 5) == "*Text" || (request_.text && cut(first, 5) == "*text")) {
      if (!text_block()) return;
    } else if (tag_is(first, "*End_item", "*end_item")) {
      return;
    }
  }
}

// True at "*End_Text", false when a read fails, which ends item_blocks() too. Lines beyond
// kCdbTextLinesKept are still read but dropped, so that the file stands behind the block when the
// attributes are looked for.
bool Search::text_block() {
  for (int n = 1;; ++n) {
    if (!read("icons")) return false;
    if (cut(line_, 9) == "*End_Text") return true;
    if (n <= kCdbTextLinesKept) {
      ComponentItemData.text_line[n] = std::string(trim_right(cut(line_, kCdbTextLineWidth)));
    }
  }
}

void Search::attribute_lines() {
  ComponentItemDataType& d = ComponentItemData;
  for (;;) {
    if (!read("attributes")) return;
    if (cut(line_, 14) == "*End_attribute") return;
    // Tested after the end marker, so a block with exactly kMaxCdbAttributes lines gives no
    // warning; the line after that does.
    if (d.parameter_count >= kMaxCdbAttributes) {
      warn(ff("CDBGetItemData: : maximum number of parameters for ") + pad(item_, kCdbTagWidth) +
           " exceeded.");
      return;
    }
    std::string group_word;
    int st = 0;
    EGETW(line_, pos_, group_word, kCdbFieldWidth + 1, "W", "atrib group", st);
    if (st != 0 || group_word.empty()) {
      cdb::report_attribute_without_word(group_word, d.item_tag);
      return;
    }
    // Entries count from 1. The count goes up before the fields are read, so a line whose fields
    // fail remains counted as the last entry.
    ComponentAttribute& a = d.parameter[++d.parameter_count];
    a.group = cdb::group_of(group_word);
    if (!cdb::read_attribute_fields(line_, pos_, a)) return;
  }
}

// Domain, category and item are looked for in one forward pass. A blank or "-" skips the first two
// searches, but an item must be given; this is tested only after them, so the descriptions may be
// filled even then.
void Search::run() {
  ComponentItemDataType& d = ComponentItemData;
  if (!any(domain_) && !find(kDomainSection, domain_, d.domain_description)) return;
  if (!any(category_) && !find(kCategorySection, category_, d.category_description)) return;
  if (any(item_)) {
    warn("CDBGetItemData: search item not supplied");
    return;
  }
  if (!find_item()) return;
  item_blocks();
}

}  // namespace

// The request is checked before anything is changed: an unsupported word returns with the previous
// item still in the store.
void CDBGetItemData(std::string_view domain, std::string_view category, std::string_view item,
                    std::string_view request) {
  const std::string_view word = trim(request);
  Request asked;
  if (word == "all") {
    asked = {true, true};
  } else if (word == "parameters") {
    asked = {true, false};
  } else if (word == "text") {
    asked = {false, true};
  } else if (word != "graphics" && word != "clear") {
    warn("cdb search - data type: " + std::string(word) + " is not supported.");
    return;
  }
  ComponentItemData = {};
  if (word == "clear") return;
  ComponentsDatabaseType& db = ComponentsDatabase;
  // Unit 0 means that none has been chosen yet; the number picked here is kept for later calls.
  if (db.database_unit == 0) db.database_unit = BaseFileUnit.unit + 1;
  std::string name(trim(db.database_file_name));
  int ier = 0;
  OPENSEQ(db.database_unit, name, 1, ier);
  if (ier == 0) {
    Search(db.database_unit, cut(domain, kCdbTagWidth), cut(category, kCdbTagWidth),
           cut(item, kCdbTagWidth), asked)
        .run();
  }
  // Reached after a failed open too, in which case the store is left empty.
  FREEUNIT(db.database_unit, ier);
}

}  // namespace halv
