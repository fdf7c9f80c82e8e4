// The components database: a text file of plant component items grouped in
// categories and domains, each item with its icon text, icon graphics and
// attributes (the component's parameters). A scan builds the index of
// domains, categories and items (and, in mode "detailed", the items'
// details); a search reads one item's attributes and text from the file;
// the browser walks the index with menus.
//
// Texts are held trimmed, at most their field width; a blank field is an
// empty string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxCdbDomains = 5;
inline constexpr int kMaxCdbCategories = 20;  // per domain
inline constexpr int kMaxCdbItems = 50;       // per category
inline constexpr int kMaxCdbItemTotal = kMaxCdbDomains * kMaxCdbCategories * kMaxCdbItems;
inline constexpr int kMaxCdbAttributes = 250;  // per item
inline constexpr int kCdbTextLines = 60;
inline constexpr int kCdbTextLinesKept = 59;  // text lines stored of an item's text block

inline constexpr int kCdbTagWidth = 16;
inline constexpr int kCdbMenuWidth = 32;     // domain and category menu entries
inline constexpr int kCdbItemMenuUsed = 48;  // characters of an item's menu text kept
inline constexpr int kCdbFieldWidth = 12;    // attribute group, type, source, tag, ...
inline constexpr int kCdbValueWidth = 32;    // attribute value, minimum, maximum
inline constexpr int kCdbTextLineWidth = 72;

// Icon primitives an item can hold.
inline constexpr int kMaxCdbVertices = 30;
inline constexpr int kMaxCdbEdges = 30;
inline constexpr int kMaxCdbDots = 10;
inline constexpr int kMaxCdbArcs = 10;
inline constexpr int kMaxCdbLabels = 10;
inline constexpr int kMaxCdbAttachments = 10;
inline constexpr int kCdbLabelWidth = 4;

// The index of the database last scanned.
struct ComponentsDatabaseType {
  int database_unit = 0;
  std::string database_file_name;                   // whole, however long
  float version = 0.0f;                             // 0.0 when the id line gives none
  int domain_count = 0;                             // 0..5
  Array1<std::string, kMaxCdbDomains> domain_tag;   // 16 characters
  Array1<std::string, kMaxCdbDomains> domain_menu;  // 32 characters
  Array1<int, kMaxCdbDomains> category_count;       // 0..20
  Array2<std::string, kMaxCdbDomains, kMaxCdbCategories> category_tag;             // 16 characters
  Array2<std::string, kMaxCdbDomains, kMaxCdbCategories> category_menu;            // 32 characters
  Array2<int, kMaxCdbDomains, kMaxCdbCategories> item_count;                       // 0..50
  Array3<std::string, kMaxCdbDomains, kMaxCdbCategories, kMaxCdbItems> item_tag;   // 16
  Array3<std::string, kMaxCdbDomains, kMaxCdbCategories, kMaxCdbItems> item_menu;  // 48 used
  // Running number of the item in the file, set by a "detailed" scan only;
  // it indexes ComponentItemDetails.
  Array3<int, kMaxCdbDomains, kMaxCdbCategories, kMaxCdbItems> item_number;
  int item_total = 0;
  Array1<std::string, kMaxCdbItemTotal> item_tag_list;  // 16 characters, file order
};
extern ComponentsDatabaseType ComponentsDatabase;

// One attribute line of an item.
struct ComponentAttribute {
  std::string group;            // 12 characters: the group word without its marker
  std::string data_type;        // "intg", "real", "text", or blank for another type word
  std::string external_source;  // 12 characters
  std::string external_tag;     // 12 characters
  std::string static_user;      // 12 characters: "static" or "user" as written
  std::string units;            // 12 characters; blank for "text", "(-)" when none given
  std::string value;            // 12 characters of a word, 32 of a text phrase
  std::string minimum;          // 12 characters; blank for "text"
  std::string maximum;
  std::string menu_text;  // 32 characters
};

struct CdbVertex {
  float x = 0.0f;
  float y = 0.0f;
};
// Colour sets of the icon primitives: 1 for set letter 'g', 2 for 'z', 0
// otherwise.
struct CdbEdge {
  int start = 0;
  int end = 0;
  int colour = 0;
  int colour_set = 0;
  int style = 0;  // 1 solid, 2 dotted, 3 dashed, 4 double, 0 other
};
struct CdbDot {
  int vertex = 0;
  int colour = 0;
  int colour_set = 0;
  int size = 0;
};
struct CdbArc {
  int centre = 0;
  int radius = 0;
  int angle1 = 0;  // degrees
  int angle2 = 0;
  int colour = 0;
  int colour_set = 0;
  int fill = 0;  // 1 "fill"
};
struct CdbLabel {
  int vertex = 0;
  int colour = 0;
  int colour_set = 0;
  std::string text;  // 4 characters
};
struct CdbAttachment {
  int vertex = 0;
  int type = 0;
};

// The details of one item: its text block, attributes and icon.
struct ComponentItemDetail {
  int text_line_count = 0;                     // every line of the text block
  std::vector<std::string> text_lines;         // lines 1..59, 72 characters each
  std::vector<ComponentAttribute> attributes;  // at most 250
  std::vector<CdbVertex> vertices;
  std::vector<CdbEdge> edges;
  std::vector<CdbDot> dots;
  std::vector<CdbArc> arcs;
  std::vector<CdbLabel> labels;
  std::vector<CdbAttachment> attachments;
};

// The details of the items of the last "detailed" scan, by item number
// (1..item total); grows with the items read.
struct ComponentItemDetailsType {
  std::vector<ComponentItemDetail> items;
  // The item of that number; an empty item for a number not read.
  const ComponentItemDetail& item(int number) const;
};
extern ComponentItemDetailsType ComponentItemDetails;

// The result of the last item search.
struct ComponentItemDataType {
  int parameter_count = 0;  // 0..250
  Array1<ComponentAttribute, kMaxCdbAttributes> parameter;
  Array1<std::string, kCdbTextLines> text_line;  // 72 characters; lines 1..59 used
  std::string domain_description;    // 32 characters: of the last domain line before the item
  std::string category_description;  // 32 characters
  std::string item_tag;              // 16 characters: the item found
  std::string item_description;      // at most 48 characters
};
extern ComponentItemDataType ComponentItemData;

// Opens the components database on unit and checks its id line ("*Components"
// and an optional version). Mode "open" (first four characters) stops there
// and leaves the file open after the id line; status is then that of the
// version's conversion. Mode "detailed" builds the index and the items'
// details; any other mode the index only; both close the file. Status 1: the
// file cannot be opened, is no components database, breaks a rule of the
// index (duplicate or misplaced domain, category or item, or one beyond the
// limits) or ends before "*End_components".
void CDBScanDatabase(int unit, std::string_view file_name, std::string_view mode, int& status);

// The colour index and set letter ('i', 'z' or 'g') of a colour name of the
// components database; -1 and a blank letter for a name not in the table.
void CDBColourIndex(std::string_view name, int& index, char& letter);

// Looks one item up in the database file named by the last scan and leaves
// its parameters and/or text in ComponentItemData. A domain or category tag
// beginning with a blank or "-" stands for any. Requests: "all",
// "parameters", "text", "graphics" (tag and descriptions only) and "clear"
// (clears the result without reading the file).
void CDBGetItemData(std::string_view domain, std::string_view category, std::string_view item,
                    std::string_view request);

// The browser: menus of the domains, the categories of a domain, the items
// of a category, the parameter sets of an item and the parameters of a set,
// each opening the next while depth allows. edit 0 views, otherwise the
// menus offer an edit line (which only asks "Continue?"). key_status is
// passed to EMKEY.
void CDBExploreDomains(int edit, int& domain, int depth, int& key_status);
void CDBExploreCategories(int edit, int domain, int& category, int depth, int& key_status);
void CDBExploreItems(int edit, int domain, int category, int& item, int depth, int& key_status);
void CDBExploreSets(int edit, int domain, int category, int item, int depth, int& key_status);
void CDBExploreParams(int edit, std::string_view item_title, std::string_view set_name,
                      int show_static, int item_number, int& parameter, int depth, int& key_status);

}  // namespace halv
