// The scan of a components database: its id line, the index of domains,
// categories and items, and in mode "detailed" the blocks of every item.
#include <array>
#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "model/sidefiles_stores.h"
#include "networks/plant_cdb.h"
#include "networks/plant_cdb_lines.h"

namespace halv {

HALV_CONSTINIT ComponentsDatabaseType ComponentsDatabase;
ComponentItemDetailsType ComponentItemDetails;

namespace {

// The two stores are emptied together because item_number in the index points into the item
// records.
const StoreReset reset_cdb_index{[] {
  ComponentsDatabase = {};
  ComponentItemDetails = {};
}};

using cdb::kWordWidth;
using cdb::next_line;
using cdb::tag_is;

void warn(std::string_view first, std::string_view second = {}) { USRMSG(first, second, "W"); }

// The index back to empty; the unit and file name stay.
void clear_index() {
  ComponentsDatabaseType& d = ComponentsDatabase;
  const int unit = d.database_unit;
  // A copy, since the assignment below wipes the name it is taken from.
  const std::string name = d.database_file_name;
  d = {};
  d.database_unit = unit;
  d.database_file_name = name;
  // Record numbers follow item_total, which has just gone back to 0, so the records must start
  // afresh as well.
  ComponentItemDetails.items.clear();
}

// One scan of an open database file.
class Scan {
 public:
  Scan(int unit, bool detailed) : unit_(unit), detailed_(detailed) {}

  // The section loop after the id line; the status of the scan.
  int sections();

 private:
  // Puts the position back to the start of the new line. The getters that follow continue from
  // pos_, so the fields of a line have to be read in file order.
  bool read(std::string_view description) {
    pos_ = 0;
    return next_line(unit_, line_, items_, description);
  }
  // The read status is dropped here, so a caller that must react to a missing word has to test the
  // text or call the getter itself.
  std::string word(std::string_view description) {
    std::string w;
    int st = 0;
    EGETW(line_, pos_, w, kWordWidth, "W", description, st);
    return w;
  }
  // A rule of the index is broken: the file is closed, status 1.
  int broken() {
    close();
    return 1;
  }
  void close() {
    int ier = 0;
    FREEUNIT(unit_, ier);
  }
  // Each returns false when the scan ends there.
  bool domain_line();
  bool category_line();
  bool item_line();

  bool item_blocks(ComponentItemDetail& item, std::string_view tag);
  bool text_block(ComponentItemDetail& item);
  bool attributes_block(ComponentItemDetail& item, std::string_view tag);
  bool graphics_block(ComponentItemDetail& item);
  bool primitive(ComponentItemDetail& item, std::string_view tag, bool& ended);
  bool room(std::size_t count, int limit, std::string_view what);
  void colour(int& index, int& set, std::string_view description);

  int unit_;
  bool detailed_;
  std::string line_;
  // Words on the current line, the tag included; primitive uses it to see whether optional fields
  // were given.
  int items_ = 0;
  int pos_ = 0;
  // Turned false by a missing domain or item menu text. The scan goes on to the end tag, but its
  // status is then 1.
  bool reading_ = true;
  bool domain_open_ = false;
  bool category_open_ = false;
  // The domain and category being filled, counted from 1. They can be relied on once the matching
  // flag above is set, because the scan ends when a new one is refused.
  int domain_ = 0;
  int category_ = 0;
};

// Adds a domain to the index. Tags are cut to kCdbTagWidth before they are compared, so two that
// agree over that width count as duplicates. A duplicate or a full store ends the scan, whereas a
// missing menu text leaves the domain in the index and is remembered in reading_.
bool Scan::domain_line() {
  ComponentsDatabaseType& d = ComponentsDatabase;
  domain_open_ = true;
  const std::string tag = cut(word("the domain"), kCdbTagWidth);
  for (int k = 1; k <= d.domain_count; ++k) {
    if (d.domain_tag[k] == tag) {
      warn("cdb warning: the domain " + tag + " has been defined more than once. Correct this",
           "as it will cause errors when searching for data.");
      return false;
    }
  }
  if (d.domain_count >= kMaxCdbDomains) {
    warn("cdb error: Max # of domains exceeded.");
    return false;
  }
  domain_ = ++d.domain_count;
  d.domain_tag[domain_] = tag;
  std::string menu;
  int st = 0;
  EGETRM(line_, pos_, menu, kCdbItemMenuUsed, "W", "domainmenu", st);
  if (st != 0 || menu.empty()) reading_ = false;
  d.domain_menu[domain_] = cut(menu, kCdbMenuWidth);
  return true;
}

// Needs an open domain, as domain_ selects the counts and tags worked on. Tags have to differ
// within one domain, so the same category tag may occur in two domains. Here a missing menu text
// ends the scan, unlike for a domain or an item.
bool Scan::category_line() {
  ComponentsDatabaseType& d = ComponentsDatabase;
  const std::string tag = cut(word("category tag"), kCdbTagWidth);
  if (!domain_open_) {
    warn("cdb warning: the category " + tag +
         " has been not been assigned a domain. Correct this as");
    warn("as it will cause errors when searching for data.");
    return false;
  }
  category_open_ = true;
  for (int k = 1; k <= d.category_count[domain_]; ++k) {
    if (d.category_tag(domain_, k) == tag) {
      warn("cdb warning: the category " + tag + " has been defined more than once. Please correct",
           "this as it will cause errors when searching for data.");
      return false;
    }
  }
  if (d.category_count[domain_] >= kMaxCdbCategories) {
    warn("cdb error: Max # of categories exceeded.");
    return false;
  }
  category_ = ++d.category_count[domain_];
  d.category_tag(domain_, category_) = tag;
  std::string menu;
  int st = 0;
  EGETRM(line_, pos_, menu, kCdbItemMenuUsed, "W", "category menu", st);
  if (st != 0 || menu.empty()) return false;
  d.category_menu(domain_, category_) = cut(menu, kCdbMenuWidth);
  return true;
}

// Item tags must be unique in the whole database, not just in their category, because they are
// compared with item_tag_list, which runs over all items. In a scan that is not detailed the
// blocks of the item are not read here; sections passes over their lines as long as they begin
// with none of its own tags.
bool Scan::item_line() {
  ComponentsDatabaseType& d = ComponentsDatabase;
  const std::string tag = cut(word("item tag"), kCdbTagWidth);
  if (!category_open_) {
    warn("cdb warning: the item " + tag +
         " has not been defined within a category. Please correct");
    warn("this as it will cause errors when searching for data.");
    return false;
  }
  for (int k = 1; k <= d.item_total; ++k) {
    if (d.item_tag_list[k] == tag) {
      warn("cdb warning: the item " + tag + " has been defined more than once. Please correct",
           "this as it will cause errors when searching for data.");
      return false;
    }
  }
  // A reference into the index, so the increment further down is what records the new item in its
  // category.
  int& count = d.item_count(domain_, category_);
  if (count >= kMaxCdbItems) {
    warn("cdb error: max # of items exceeded.");
    return false;
  }
  const int total = ++d.item_total;
  d.item_tag_list[total] = tag;
  const int position = ++count;
  d.item_tag(domain_, category_, position) = tag;
  std::string menu;
  int st = 0;
  EGETRM(line_, pos_, menu, kCdbItemMenuUsed, "W", "item menu", st);
  if (st != 0 || menu.empty()) reading_ = false;
  d.item_menu(domain_, category_, position) = menu;
  if (!detailed_) return true;
  // total is also the place of the record appended next: in a detailed scan both counts start from
  // 0 and grow by one per item, so item number 5 has its data in items[4], which is how
  // ComponentItemDetailsType::item looks it up.
  d.item_number(domain_, category_, position) = total;
  ComponentItemDetails.items.emplace_back();
  // The reference to the last record holds until another item is appended, which cannot happen
  // before item_blocks returns.
  return item_blocks(ComponentItemDetails.items.back(), tag);
}

// Reads a header line at a time and hands it to the method for its tag, which takes the rest of
// the line and, for an item in a detailed scan, its blocks too. Lines with other tags are passed
// over. The unit is closed on all three ways out: a failed read, a broken rule and the end tag.
// Status 0 needs the end tag and no missing menu text.
int Scan::sections() {
  for (;;) {
    if (!read("database header")) {
      // The file ends (or fails) before "*End_components".
      close();
      return 1;
    }
    const std::string first = word("domain tag");
    bool goes_on = true;
    if (tag_is(first, "*Domain", "*domain")) {
      goes_on = domain_line();
    } else if (tag_is(first, "*Category", "*category")) {
      goes_on = category_line();
    } else if (tag_is(first, "*Item", "*item")) {
      goes_on = item_line();
    } else if (tag_is(first, "*End_domain", "*End_Domain")) {
      domain_open_ = false;
    } else if (tag_is(first, "*End_category", "*End_Category")) {
      category_open_ = false;
    } else if (tag_is(first, "*End_components", "*End_Components")) {
      close();
      return reading_ ? 0 : 1;
    }
    if (!goes_on) return broken();
  }
}

// The blocks of an item, up to its "*End_item" or the end of its text or
// attributes block. False when the scan ends.
bool Scan::item_blocks(ComponentItemDetail& item, std::string_view tag) {
  for (;;) {
    if (!read("icons")) return false;
    const std::string first = word("icon tag");
    // Attributes are the last block taken from an item. What follows them, such as "*End_item", is
    // left to sections, which has no branch for that tag and reads on.
    if (tag_is(first, "*Attrib", "*attrib")) return attributes_block(item, tag);
    // The blocks after an item's text are read as well, as the search reads
    // them: an item's text comes before its icon and its attributes.
    if (tag_is(first, "*Text", "*text")) {
      if (!text_block(item)) return false;
      continue;
    }
    if (tag_is(first, "*End_item", "*end_item")) return true;
    if (!tag_is(first, "*Graph", "*graph")) continue;
    // The line after the graphics header decides: "*Graphics" opens the primitives, an end tag
    // means there are none and the search for blocks goes on, and another line ends the item.
    if (!read("icons")) return false;
    const std::string second = word("icon tag");
    if (tag_is(second, "*Graphics", "*graphics")) {
      if (!graphics_block(item)) return false;
    } else if (!tag_is(second, "*End_graphic", "*end_graphic")) {
      return true;
    }
  }
}

// The count goes on past kCdbTextLinesKept while the stored lines stop there, so text_line_count
// can exceed text_lines.size(). A text without its "*End_Text" runs to the end of the file, which
// makes the scan fail.
bool Scan::text_block(ComponentItemDetail& item) {
  for (;;) {
    if (!read("icons")) return false;
    if (cut(line_, 9) == "*End_Text") return true;
    ++item.text_line_count;
    if (item.text_line_count <= kCdbTextLinesKept) {
      item.text_lines.emplace_back(trim_right(cut(line_, kCdbTextLineWidth)));
    }
  }
}

bool Scan::attributes_block(ComponentItemDetail& item, std::string_view tag) {
  for (;;) {
    if (!read("attributes")) return false;
    if (cut(line_, 14) == "*End_attribute") return true;
    // Tested after the end tag, so an item with exactly kMaxCdbAttributes attributes is accepted
    // and a further attribute line is the one refused.
    if (static_cast<int>(item.attributes.size()) >= kMaxCdbAttributes) {
      warn(ff("cdb error: maximum number of parameters @") + ff(kMaxCdbAttributes + 1) +
           ff(" for #") + pad(tag, kCdbTagWidth) + " exceeded.");
      warn("reading -> " + std::string(trim_right(line_)));
      return false;
    }
    std::string group_word;
    int st = 0;
    // One character more than a group holds, because group_of drops the first.
    EGETW(line_, pos_, group_word, kCdbFieldWidth + 1, "W", "atrib group", st);
    if (st != 0 || group_word.empty()) {
      cdb::report_attribute_without_word(group_word, tag);
      return false;
    }
    // The reference is good for this pass of the loop, as the next emplace_back may move the
    // attributes.
    ComponentAttribute& a = item.attributes.emplace_back();
    a.group = cdb::group_of(group_word);
    if (!cdb::read_attribute_fields(line_, pos_, a)) return false;
  }
}

// A store of the item that is full is reported as a bad file.
bool Scan::room(std::size_t count, int limit, std::string_view what) {
  if (static_cast<int>(count) < limit) return true;
  report_store_limit(ComponentsDatabase.database_file_name, what, limit);
  return false;
}

// An index counts within its set, so both are stored: "grey97" is index 0 of set 1 and "red" index
// 0 of set 2. "black" and "white" belong to set 0. An unknown name gets set 0 as well and is told
// apart by index -1.
void Scan::colour(int& index, int& set, std::string_view description) {
  const std::string name = word(description);
  char letter = ' ';
  CDBColourIndex(name, index, letter);
  set = letter == 'g' ? 1 : letter == 'z' ? 2 : 0;
}

// The primitive lines up to the first line of another tag (which ends the
// block without being acted on further). False when the scan ends.
bool Scan::graphics_block(ComponentItemDetail& item) {
  for (;;) {
    if (!read("icons")) return false;
    const std::string first = word("icon tag");
    // primitive sets this for a foreign tag and otherwise leaves it alone, so it has to start
    // false for each line.
    bool ended = false;
    if (!primitive(item, first, ended)) return false;
    if (ended) return true;
  }
}

// Reads one primitive from the current line, going on behind the tag that graphics_block took.
// False, from a full store or a required number that cannot be read, ends the whole scan. True
// with ended set means the line was no primitive.
bool Scan::primitive(ComponentItemDetail& item, std::string_view tag, bool& ended) {
  int st = 0;
  // Vertex numbers, coordinates, angles and attachment types must be numbers;
  // the other words are only warned about when missing.
  const auto integer = [&](int& value, std::string_view description) {
    EGETWI(line_, pos_, value, 0, 0, "-", description, st);
    return st == 0;
  };
  if (tag_is(tag, "*Vertex", "*vertex")) {
    if (!room(item.vertices.size(), kMaxCdbVertices, "icon vertices of an item")) return false;
    CdbVertex& v = item.vertices.emplace_back();
    EGETWR(line_, pos_, v.x, 0.0f, 0.0f, "-", "icon vert X", st);
    if (st != 0) return false;
    EGETWR(line_, pos_, v.y, 0.0f, 0.0f, "-", "icon vert Y", st);
    return st == 0;
  }
  if (tag_is(tag, "*Edge", "*edge")) {
    if (!room(item.edges.size(), kMaxCdbEdges, "icon edges of an item")) return false;
    CdbEdge e;
    // The end vertex is not read when the start vertex fails. The edge is still stored below
    // before the result ends the scan.
    const bool numbers = integer(e.start, "start vertex") && integer(e.end, "end vertex");
    // Four words are the tag, two vertices and a colour. If the style is missing behind the
    // colour, no comparison matches and the edge keeps its default style.
    if (items_ >= 4) {
      colour(e.colour, e.colour_set, "edge colour");
      const std::string style = word("edge line style");
      if (cut(style, 5) == "solid") e.style = 1;
      if (cut(style, 6) == "dotted") e.style = 2;
      if (cut(style, 6) == "dashed") e.style = 3;
      if (cut(style, 6) == "double") e.style = 4;
    } else {
      // An edge without colour and style is drawn in black.
      char letter = ' ';
      CDBColourIndex("black", e.colour, letter);
    }
    item.edges.push_back(e);
    return numbers;
  }
  if (tag_is(tag, "*Dot", "*dot")) {
    if (!room(item.dots.size(), kMaxCdbDots, "icon dots of an item")) return false;
    CdbDot& d = item.dots.emplace_back();
    if (!integer(d.vertex, "dot vertex")) return false;
    colour(d.colour, d.colour_set, "dot colour");
    int size_status = 0;
    // The size has a status of its own that is not tested, so an unreadable size does not end the
    // scan.
    EGETWI(line_, pos_, d.size, 0, 0, "-", "dot size index", size_status);
    return true;
  }
  if (tag_is(tag, "*Arc", "*arc")) {
    if (!room(item.arcs.size(), kMaxCdbArcs, "icon arcs of an item")) return false;
    CdbArc& a = item.arcs.emplace_back();
    if (!integer(a.centre, "arc cnt vertex") || !integer(a.radius, "arc rad vertex") ||
        !integer(a.angle1, "arc ang 1") || !integer(a.angle2, "arc ang 2")) {
      return false;
    }
    colour(a.colour, a.colour_set, "arc colour");
    const std::string fill = word("arc fill");
    // Another word, or none, leaves the default fill.
    if (cut(fill, 4) == "fill") a.fill = 1;
    return true;
  }
  if (tag_is(tag, "*Label", "*label")) {
    if (!room(item.labels.size(), kMaxCdbLabels, "icon labels of an item")) return false;
    CdbLabel& l = item.labels.emplace_back();
    if (!integer(l.vertex, "label vertex")) return false;
    colour(l.colour, l.colour_set, "label colour");
    l.text = cut(word("label text"), kCdbLabelWidth);
    return true;
  }
  if (tag_is(tag, "*Attach", "*attach")) {
    if (!room(item.attachments.size(), kMaxCdbAttachments, "icon attachments of an item")) {
      return false;
    }
    CdbAttachment& a = item.attachments.emplace_back();
    if (!integer(a.vertex, "attachment vertex")) return false;
    // Three words are the tag, the vertex and the type. Without the third the type keeps its
    // default; a third that is not a number ends the scan.
    if (items_ >= 3) return integer(a.type, "attachment type");
    return true;
  }
  // The line is used up by now, so item_blocks goes on with the one after it.
  ended = true;
  return true;
}

// The colour names of the icon primitives by set letter and index.
struct ColourName {
  const char* name;
  char letter;
  int index;
};

constexpr std::array<ColourName, 31> kNamedColours = {{
    {"black", 'i', 6},        {"white", 'i', 7},       {"red", 'z', 0},
    {"MidnightBlue", 'z', 1}, {"peru", 'z', 2},        {"ForestGreen", 'z', 3},
    {"khaki", 'z', 4},        {"turquoise", 'z', 5},   {"magenta", 'z', 6},
    {"firebrick", 'z', 7},    {"DarkCyan", 'z', 8},    {"khaki3", 'z', 9},
    {"RoyalBlue", 'z', 10},   {"tomato", 'z', 11},     {"OliveDrab", 'z', 12},
    {"PaleGreen", 'z', 13},   {"orange", 'z', 14},     {"grey40", 'z', 15},
    {"coral2", 'z', 16},      {"grey60", 'z', 17},     {"maroon4", 'z', 18},
    {"gold3", 'z', 19},       {"PowderBlue", 'z', 20}, {"sienna", 'z', 21},
    {"azure4", 'z', 22},      {"grey20", 'z', 23},     {"grey50", 'z', 24},
    {"NavyBlue", 'z', 24},    {"DarkGreen", 'z', 25},  {"gold", 'z', 26},
    {"grey80", 'z', 27},
}};

// The grey shades: "grey" and 97 - 3k for k = 0..27 (no shade 19), then
// "grey14" as shade 28.
constexpr int kGreyShades = 28;
// 97 - 3 * 19 is 40, and "grey40" is found earlier, among the named colours, as index 15 with
// letter 'z'.
constexpr int kMissingGreyShade = 19;

}  // namespace

// A number outside the store, such as the 0 the browser uses for an unknown item, gives an empty
// record, so callers can loop over its attributes without a test. That record is static and
// outlives the call; a reference to a stored one is good until items changes.
const ComponentItemDetail& ComponentItemDetailsType::item(int number) const {
  static const ComponentItemDetail kNone;
  if (number < 1 || number > static_cast<int>(items.size())) return kNone;
  return items[static_cast<std::size_t>(number - 1)];
}

// The name must match exactly, case included; trailing blanks are ignored, leading ones are not.
// Named colours are tried before the grey shades. Without a match index stays -1 and letter blank.
void CDBColourIndex(std::string_view name, int& index, char& letter) {
  index = -1;
  letter = ' ';
  const std::string_view trimmed = trim_right(name);
  if (trimmed.size() < 2 || (column(name, 1) == ' ' && column(name, 2) == ' ')) return;
  for (const ColourName& c : kNamedColours) {
    if (trimmed == c.name) {
      index = c.index;
      letter = c.letter;
      return;
    }
  }
  for (int k = 0; k <= kGreyShades; ++k) {
    if (k == kMissingGreyShade) continue;
    // Steps of three: k = 0 gives "grey97", 1 "grey94" and 27 "grey16". The formula would make 28
    // "grey13", so "grey14" is set by hand.
    const int shade = k == kGreyShades ? 14 : 97 - 3 * k;
    if (trimmed == "grey" + std::to_string(shade)) {
      index = k;
      letter = 'g';
      return;
    }
  }
}

// Opens the file, checks its id line and then goes by mode: "open" returns with the unit still
// open, "detailed" builds the index and reads the item blocks, another mode builds just the index.
// Both scans leave the unit closed. After a status other than 0 the index may be partly filled or,
// if the file could not be opened, still be that of an earlier scan.
void CDBScanDatabase(int unit, std::string_view file_name, std::string_view mode, int& status) {
  status = 0;
  ComponentsDatabase.database_unit = unit;
  // Kept whole: the search opens the database again by this name.
  ComponentsDatabase.database_file_name = std::string(trim_right(file_name));
  std::string name(trim(file_name));
  int ier = 0;
  OPENSEQ(unit, name, 1, ier);
  if (ier != 0) {
    status = 1;
    FREEUNIT(unit, ier);
    return;
  }
  // The unit and file name set above survive this call, which is why they can be stored before the
  // file is opened.
  clear_index();

  std::string line;
  int items = 0;
  std::string id;
  int st = 0;
  int pos = 0;
  // If no line can be read, id stays empty and is refused below like the id of a foreign file.
  if (next_line(unit, line, items, "check file")) {
    EGETW(line, pos, id, kWordWidth, "W", "database id", st);
  }
  if (cut(id, 11) != "*Components") {
    warn("cdb error, file: " + std::string(trim(file_name)) +
         " is not a components database file.");
    status = 1;
    FREEUNIT(unit, ier);
    return;
  }
  int version_status = 0;
  // Two words are the id and the version. Without the second the version stays as cleared and its
  // status 0.
  if (items >= 2) {
    EGETWR(line, pos, ComponentsDatabase.version, 0.0f, 0.0f, "-", "version", version_status);
  }
  edisp(TerminalChannels.output, " ");
  if (cut(mode, 4) == "open") {
    edisp(TerminalChannels.output, " Opened Components Database (Beta Version: " +
                                       fmt_F(ComponentsDatabase.version, 4, 2) + ")");
    // An unreadable version counts in this mode alone; a scan puts its own result in status.
    status = version_status;
    return;
  }
  Scan scan(unit, cut(mode, 8) == "detailed");
  status = scan.sections();
}

}  // namespace halv
