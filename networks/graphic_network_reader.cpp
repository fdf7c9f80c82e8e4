// The graphic network file reader: a header, the icons with their pictures
// and attributes, and the connections between icons.
#include <algorithm>
#include <string>

#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "networks/graphic_network.h"
#include "networks/network_files.h"

namespace halv {

namespace {

constexpr int kTagWidth = 24;
// Menus are read up to this width and then cut to the width of the field that stores them.
constexpr int kMenuReadWidth = 48;

int out() { return TerminalChannels.output; }

// Also covers the default answer UNKNOWN that open offers. Any name starting with UNK counts as
// missing, so a file called UNK1 could not be opened.
bool name_missing(std::string_view name) {
  return is_blank(name) || trim_left(name).starts_with("UNK");
}

// The descriptions an attribute line gives its getters, by where it stands.
struct AttributeWords {
  const char* group;
  const char* data_type;
  const char* external;
  const char* external_tag;
  const char* intg[3];  // value, minimum, maximum
  const char* real[3];
  const char* static_word;
  const char* menu;
};

// The three sets differ only in the wording handed to the getters; attribute reads global, icon
// and connection lines with the same layout.
const AttributeWords kGlobalWords{"gnf glob grp tags",
                                  "glob atrib data type",
                                  "glob atrib external or -",
                                  "glob atrib ext tag or -",
                                  {"glob intg value", "glob intg min", "glob intg max"},
                                  {"glob real value", "glob real min", "glob read max"},
                                  "glob atrib static",
                                  "glob atrib menu"};
const AttributeWords kIconWords{"gnf icon grp tags",
                                "gnf atrib data type",
                                "gnf atrib external or -",
                                "gnf atrib extrn tag or -",
                                {"intg value", "intg min", "intg max"},
                                {"real value", "real min", "read max"},
                                "atrib static",
                                "gnf atrib menu"};
const AttributeWords kConnectionWords{"gnf cnn grp tags",
                                      "gnf atrib data type",
                                      "gnf atrib external or -",
                                      "gnf atrib ext tag or -",
                                      {"intg value", "intg min", "intg max"},
                                      {"real value", "real min", "read max"},
                                      "atrib static",
                                      "gnf atrib menu"};

// Where a read ends.
enum class Outcome { Going, Header, Icons, Connections, Done };

// The read is a small state machine: section_ moves from Header to Icons to Connections, each
// record method takes at least one line, and finish sets Done, which ends whichever loop is
// running and skips the later ones. line_, items_ and pos_ are shared by all the getters, so the
// order of getter calls is the order of the words on the line.
class GraphicReader {
 public:
  GraphicReader(int unit, char mode, int& status) : unit_(unit), mode_(mode), status_(status) {}

  void read() {
    // Comes before open, whose questions already pass help_lines_ on.
    gethelptext("nwkrewr", "graphics_network", help_lines_);
    if (!open()) return;
    if (!first_line()) return;
    // Waits until the first line has been accepted, so a file that is refused leaves the counts of
    // the stored network alone.
    start_counts();
    section_ = Outcome::Header;
    while (section_ == Outcome::Header) header_record();
    while (section_ == Outcome::Icons) icon_record();
    while (section_ == Outcome::Connections) connection_record();
  }

 private:
  // Steps 2 and 3: false when nothing is to be read (status as left).
  bool open() {
    // A reference: the name the user types replaces the stored file name, even if opening it then
    // fails.
    std::string& name = FlowNetworkFile.file;
    for (;;) {
      // These two modes ask for a name on each pass of the loop; other modes use the stored one.
      if (mode_ == 'N' || mode_ == 'R') {
        std::string answer = "UNKNOWN";
        int st = 0;
        EASKS(answer, " Network graphics description file? ", " ", kFileNameWidth, "UNKNOWN",
              "network graphics file", st, help_lines_);
        if (name_missing(answer)) {
          int again = 0;
          EASKOK("Filename blank!", "Retry?", again, help_lines_);
          // Giving up here returns without touching status_, unless an earlier pass had already
          // stored an open error in it.
          if (again == 0) return false;
          continue;
        }
        name = answer;
      } else if (name_missing(name)) {
        edisp(out(), "Warning: network graphics filename was");
        edisp(out(), "blank - network has not been read in.");
        return false;
      } else {
        USRMSG(" Reading network graphics ..." + std::string(trim(name)) + ".", "", "-");
      }
      // The open call gets a copy, so the stored name used in the messages below stays out of its
      // reach.
      std::string open_name = name;
      int st = 0;
      OPENSEQ(unit_, open_name, 1, st);
      if (st == 0) return true;
      // Stored at once so that the caller sees the error if the user gives up. If a retry
      // succeeds, the old value stays until first_line or finish writes a new one.
      status_ = st;
      int again = 0;
      if (st == -301) {
        // Mode S asks no question here; it warns and returns with this status.
        if (mode_ == 'S') {
          edisp(out(), "Warning: graphics network filename was");
          edisp(out(), "blank - network has not been read in");
          return false;
        }
        EASKOK("File " + std::string(trim(name)) + " is a new network description.",
               "Define a new network using this name?", again, help_lines_);
        // Yes ends the read with status_ still at -301, which lets the caller tell this case from
        // others; no goes round again, and modes N and R then ask for another name.
        if (again == 1) return false;
      } else {
        EASKOK(" Problem opening " + std::string(trim(name)) + ".", "Retry?", again, help_lines_);
        if (again == 0) return false;
      }
    }
  }

  bool first_line() {
    const std::string name(trim(FlowNetworkFile.file));
    CurrentFileName.name = name;
    FlowSolverPreferencesType& p = FlowSolverPreferences;
    int st = 0;
    const bool read = next_line("1st line of gnf");
    // Reads the version that may follow the tag; column is the length of the tag, 18 for
    // *Graphical_network and 13 for *Flow_network. A line with the tag alone keeps the default set
    // just before the call, and st is not tested, so a bad version does not stop the read.
    const auto version_after = [&](int column) {
      if (items_ <= 1) return;
      pos_ = column;
      EGETWR(line_, pos_, p.network_version, 0.0f, 2.0f, "-", "version", st);
    };
    if (read && line_.starts_with("*Graphical_network")) {
      p.network_version = 0.0f;
      version_after(18);
      edisp(out(), " ");
      USRMSG(" Opened network graphics file: " + name + ".", "", "-");
      return true;
    }
    if (read && line_.starts_with("*Flow_network")) {
      p.network_version = 1.0f;
      version_after(13);
      edisp(out(), " ");
      USRMSG("Opened 3D flow network file: " + name + ".", "", "-");
      // Status 2 tells the caller that this is a 3D flow network file; no section of it is read
      // here.
      status_ = 2;
      return false;
    }
    // A first line that could not be read ends up here too, because both tests above require read
    // to be true.
    USRMSG("File: " + name + " is not a network graphics file.", "", "W");
    status_ = 1;
    return false;
  }

  // Every read starts from empty counts: what the file holds is all there is.
  void start_counts() {
    GraphicNetworkType& g = GraphicNetwork;
    g.global_attribute_count = 0;
    g.icon_count = 0;
    g.connection_count = 0;
    // Clears the whole table, not just the icons in use, because the file may skip an index: with
    // icons 1 and 3, icon_count becomes 3 and icon 2 must show up as empty.
    for (GraphicIcon& icon : g.icons) clear_icon_counts(icon);
    for (GraphicConnection& c : g.connections) {
      c.attribute_count = 0;
      c.way_point_count = 0;
    }
  }

  // Resets counts only. The old entries stay in the tables but lie beyond the counts, and
  // next_entry overwrites them from 1 on.
  static void clear_icon_counts(GraphicIcon& icon) {
    icon.attribute_count = 0;
    icon.vertex_count = 0;
    icon.edge_count = 0;
    icon.attachment_count = 0;
    icon.dot_count = 0;
    icon.arc_count = 0;
    icon.label_count = 0;
  }

  // Loads line_ and items_ and puts pos_ back to the start, so getters must be called before the
  // next line is fetched. items_ counts the tag as well.
  bool next_line(std::string_view description) {
    int st = 0;
    STRIPC(unit_, line_, 99, items_, 0, description, st);
    pos_ = 0;
    return st == 0;
  }

  // The read ends: the header and icon sections warn with the line being
  // read, the connection section with a line of its own.
  void fail() {
    if (section_ == Outcome::Connections) {
      edisp(out(), " Error reading the network graphics file.");
    } else {
      USRMSG("Error reading network graphics file @", trim_right(line_), "W");
    }
    finish(1);
  }
  // Releases the unit and ends the read. The running method goes on after this call, so callers
  // return at once or check section_ for Done.
  void finish(int status) {
    int st = 0;
    FREEUNIT(unit_, st);
    status_ = status;
    section_ = Outcome::Done;
  }
  // A file that holds more than a table of the store.
  void full(std::string_view what, int limit) {
    network_store_full(FlowNetworkFile.file, what, limit);
    finish(1);
  }

  // The next entry of a table of limit entries; false (the read ended) when
  // the table is full.
  bool next_entry(int& count, int limit, std::string_view what, int& entry) {
    // Entries count from 1, so an empty table gives entry 1. When the table is full, neither count
    // nor entry changes.
    if (count >= limit) {
      full(what, limit);
      return false;
    }
    entry = ++count;
    return true;
  }

  std::string word(int width, std::string_view description, int& st) {
    std::string w;
    // The value starts out empty here and at 0 in the two getters below, so the caller gets a
    // defined result even when nothing could be read.
    EGETW(line_, pos_, w, width, "W", description, st);
    return w;
  }
  int integer(int minimum, int maximum, std::string_view description, int& st) {
    int v = 0;
    EGETWI(line_, pos_, v, minimum, maximum, "W", description, st);
    return v;
  }
  float real(float minimum, float maximum, std::string_view description, int& st) {
    float v = 0.0f;
    EGETWR(line_, pos_, v, minimum, maximum, "W", description, st);
    return v;
  }

  // The tag of the line just read; false (the read ended) when it cannot be
  // taken.
  bool tag(std::string_view description, std::string& t) {
    int st = 0;
    t = word(kTagWidth, description, st);
    if (st == 0) return true;
    fail();
    return false;
  }

  // One attribute line into a; false when the line failed.
  bool attribute(GraphicAttribute& a, const AttributeWords& w) {
    int st = 0;
    a.group_tag = word(kGraphicWordWidth, w.group, st);
    if (st != 0) return false;
    const std::string type = word(kGraphicWordWidth, w.data_type, st);
    a.external = word(kGraphicWordWidth, w.external, st);
    a.external_tag = word(kGraphicWordWidth, w.external_tag, st);
    if (st != 0) return false;
    // The first four characters decide, all in lower or all in upper case; a mixed form such as
    // Intg is not recognised.
    const std::string key = cut(type, 4);
    const bool intg = key == "intg" || key == "INTG";
    const bool real = key == "real" || key == "REAL";
    const bool text = key == "text" || key == "TEXT";
    // An unrecognised type is not an error: the line keeps its entry, and its value, limits and
    // menu are not read.
    if (!intg && !real && !text) return true;
    a.data_type = type;
    if (text) {
      a.value = word(kGraphicWordWidth, "text value", st);
      // A text has no limits. Clearing them matters because entries are reused and could still
      // hold those of an earlier read.
      a.minimum.clear();
      a.maximum.clear();
    } else {
      const char* const* names = intg ? w.intg : w.real;
      // Numbers are kept as text here; the graphic network check converts them when it needs them.
      a.value = word(kGraphicWordWidth, names[0], st);
      a.minimum = word(kGraphicWordWidth, names[1], st);
      a.maximum = word(kGraphicWordWidth, names[2], st);
    }
    a.static_word = word(kGraphicWordWidth, w.static_word, st);
    std::string menu;
    // The menu has a status of its own, and from here on that one alone decides whether the line
    // counts as read.
    int menu_status = 0;
    EGETRM(line_, pos_, menu, kMenuReadWidth, "W", w.menu, menu_status);
    a.menu = cut(menu, kAttributeMenuWidth);
    return menu_status == 0;
  }

  // Attribute lines up to the block's end line, added to count and table.
  template <class Table>
  void attribute_block(int& count, Table& table, std::string_view end, std::string_view description,
                       const AttributeWords& words) {
    for (;;) {
      if (!next_line(description)) {
        fail();
        return;
      }
      // Tested before an entry is taken, so the end line uses none. As count is not reset here, a
      // second block for the same icon adds to the first.
      if (line_.starts_with(end)) return;
      int k = 0;
      if (!next_entry(count, kMaxGraphicAttributes, "attributes in a group", k)) return;
      if (!attribute(table[k], words)) {
        fail();
        return;
      }
    }
  }

  void header_record() {
    if (!next_line("gnf header lines")) return fail();
    std::string t;
    if (!tag("gnf header tags", t)) return;
    GraphicNetworkType& g = GraphicNetwork;
    FlowSolverPreferencesType& p = FlowSolverPreferences;
    int st = 0;
    if (t.starts_with("*Date") || t.starts_with("*date")) {
      std::string rest;
      // The stamp is not kept, but its status counts: a date the getter rejects ends the read.
      EGETRM(line_, pos_, rest, kStampWidth, "W", "gnf date stamp", st);
    } else if (t.starts_with("*Doc")) {
      EGETRM(line_, pos_, p.network_doc, kNetworkDocWidth, "W", "gnf documentation", st);
    } else if (t.starts_with("*Domain")) {
      const std::string name = word(kTagWidth, "gnf network type string", st);
      const int index = integer(1, kNetworkDomains, "gnf type index", st);
      // The index is stored as read, while the name is stored only if the index fits the table.
      // Domain 2 with a name starting with Flow is what later makes the check empty the flow
      // network before filling it.
      p.network_domain = index;
      if (index >= 1 && index <= kNetworkDomains) {
        p.network_domain_names[index] = cut(name, kGraphicWordWidth);
      }
    } else if (t.starts_with("*Icon_db")) {
      EGETRM(line_, pos_, g.icon_database, kFileNameWidth, "W", "gnf icon database", st);
    } else if (t.starts_with("*View")) {
      g.view_type = integer(1, 3, "gnf view type", st);
    } else if (t.starts_with("*Centre")) {
      g.view_centre_x = real(0.0f, 999.0f, "gnf X cent", st);
      g.view_centre_y = real(0.0f, 999.0f, "gnf Y cent", st);
      g.view_centre_z = real(0.0f, 999.0f, "gnf Z cent", st);
    } else if (t.starts_with("*Grid")) {
      // Any value other than 0 turns the grid on, so a 3 in the file is stored as 1.
      g.grid_on = integer(0, 3, "gnf grid on/off", st) != 0 ? 1 : 0;
      g.grid_x = real(0.0f, 999.0f, "gnf X spac", st);
      g.grid_y = real(0.0f, 999.0f, "gnf Y spac", st);
      g.grid_z = real(0.0f, 999.0f, "gnf Z spac", st);
    } else if (t.starts_with("*Snap")) {
      // Starts from the present flag, so that a getter which assigns nothing leaves the setting as
      // it was.
      int snap = g.snap_on;
      EGETWI(line_, pos_, snap, 0, 3, "W", "gnf snap on/off", st);
      g.snap_on = snap != 0 ? 1 : 0;
      // A missing flag only warns; one that is no number ends the read.
      if (st != 2) st = 0;
    } else if (t.starts_with("*Attribute_global")) {
      attribute_block(g.global_attribute_count, g.global_attributes, "*End_global_attribute",
                      "glob attribute", kGlobalWords);
      // attribute_block ends the read itself on failure, so the status test below must not run
      // again for it.
      return;
    } else if (t.starts_with("*End_header")) {
      section_ = Outcome::Icons;
      return;
    } else {
      // An unknown tag only produces a message, so a header with additional tags can still be
      // read.
      edisp(out(), "Unknown gnf tag " + pad(t, kTagWidth) + " continuing...");
    }
    if (st != 0) fail();
  }

  // An icon's detail line before the first *Icon has nowhere to go, so it ends the read; callers
  // just return on null.
  GraphicIcon* current_icon() {
    if (icon_ != 0) return &GraphicNetwork.icons[icon_];
    fail();
    return nullptr;
  }

  // "*Icon": the icon's slot, counts started afresh, its names and state.
  void start_icon(int& st) {
    // Counts the *Icon lines as they come, to compare with the index each one gives.
    ++icon_records_;
    const int index = integer(1, 99, "gnf index of icon", st);
    if (st != 0) return;
    // Must come before the index is used on the icon table, since the getter's range goes up to 99
    // whatever the size of the table.
    if (index < 1 || index > kMaxIcons) {
      full("icons", kMaxIcons);
      return;
    }
    // Only a warning: the icon goes into the slot its own index names. A second *Icon line with
    // index 3 fills slot 3.
    if (index != icon_records_) {
      USRMSG("Ordering of icons is inconsistent (index after *Icon in",
             "the file) continuing to read the gnf file...", "W");
    }
    icon_ = index;
    GraphicNetworkType& g = GraphicNetwork;
    // The count is the highest index seen, not the number of records, so it stays right when icons
    // come out of order.
    g.icon_count = std::max(g.icon_count, index);
    GraphicIcon& icon = g.icons[index];
    // A repeated index replaces the earlier icon's details instead of adding to them.
    clear_icon_counts(icon);
    icon.name = cut(word(kTagWidth, "gnf icon name", st), kGraphicWordWidth);
    if (st != 0) return;
    icon.database_name = word(kIconDatabaseNameWidth, "gnf icon history", st);
    if (st != 0) return;
    icon.selected = integer(0, 1, "gnf select state", st) > 0 ? 1 : 0;
  }

  void icon_record() {
    if (!next_line("gnf icon lines")) return fail();
    std::string t;
    if (!tag("gnf icon tags", t)) return;
    int st = 0;
    int k = 0;
    if (t.starts_with("*Nb_icons")) {
      // The announced number is not kept; icon_count comes from the *Icon lines.
      integer(1, 99, "gnf nb of icons", st);
    } else if (t.starts_with("*Icon")) {
      start_icon(st);
    } else if (t.starts_with("*Text")) {
      // The text block is passed over without being stored. A file that ends before *End_Text
      // fails.
      for (;;) {
        if (!next_line("gnf icon text")) return fail();
        if (line_.starts_with("*End_Text")) break;
      }
    } else if (t.starts_with("*Menu")) {
      GraphicIcon* icon = current_icon();
      if (icon == nullptr) return;
      std::string menu;
      EGETRM(line_, pos_, menu, kMenuReadWidth, "W", "icon select menu", st);
      icon->select_menu = cut(menu, kIconMenuWidth);
      // The menu is optional, so a getter error here is dropped and the read goes on.
      st = 0;
    } else if (t.starts_with("*Attribute")) {
      GraphicIcon* icon = current_icon();
      if (icon == nullptr) return;
      attribute_block(icon->attribute_count, icon->attributes, "*End_attribute", "gnf attribute",
                      kIconWords);
      return;
    } else if (t.starts_with("*Where")) {
      GraphicIcon* icon = current_icon();
      if (icon == nullptr) return;
      icon->x = real(-10.0f, 999.0f, "gnf IcX cent", st);
      icon->y = real(-10.0f, 999.0f, "gnf IcY cent", st);
      icon->z = real(0.0f, 999.0f, "gnf IcZ cent", st);
    } else if (t.starts_with("*Vertex")) {
      GraphicIcon* icon = current_icon();
      // In this and the following branches, a null icon or a full table means the read has already
      // been ended, so returning is enough.
      if (icon == nullptr ||
          !next_entry(icon->vertex_count, kMaxIconVertices, "vertices of an icon", k)) {
        return;
      }
      icon->vertex_x[k] = real(-10.0f, 999.0f, "gnf vertex X", st);
      icon->vertex_y[k] = real(-10.0f, 999.0f, "gnf vertex Y", st);
      icon->vertex_z[k] = real(-10.0f, 999.0f, "gnf vertex Z", st);
    } else if (t.starts_with("*Edge")) {
      GraphicIcon* icon = current_icon();
      if (icon == nullptr || !next_entry(icon->edge_count, kMaxIconEdges, "edges of an icon", k)) {
        return;
      }
      icon->edge_start[k] = integer(0, 999, "gnf edge start", st);
      icon->edge_end[k] = integer(0, 999, "gnf edge end", st);
      // The tag counts as an item, so 4 items mean tag, start, end and a colour. A shorter line
      // gets the defaults below.
      if (items_ >= 4) {
        icon->edge_colour[k] = integer(0, 999, "gnf edge clr indx", st);
        icon->edge_colour_type[k] = integer(0, 999, "gnf edge clr type", st);
        icon->edge_style[k] = integer(0, 999, "gnf edge line style", st);
      } else {
        icon->edge_colour[k] = 6;
        icon->edge_colour_type[k] = 0;
        icon->edge_style[k] = 1;
      }
    } else if (t.starts_with("*Dot")) {
      GraphicIcon* icon = current_icon();
      if (icon == nullptr || !next_entry(icon->dot_count, kMaxIconDots, "dots of an icon", k)) {
        return;
      }
      icon->dot_vertex[k] = integer(0, 999, "gnf doc vertex", st);
      icon->dot_colour[k] = integer(0, 999, "gnf dot clr indx", st);
      icon->dot_colour_type[k] = integer(0, 999, "gnf dot clr type", st);
      icon->dot_size[k] = integer(0, 999, "gnf dot size", st);
    } else if (t.starts_with("*Arc")) {
      GraphicIcon* icon = current_icon();
      if (icon == nullptr || !next_entry(icon->arc_count, kMaxIconArcs, "arcs of an icon", k)) {
        return;
      }
      icon->arc_centre[k] = integer(0, 999, "gnf arc cntr vertex", st);
      icon->arc_radius[k] = integer(0, 999, "gnf arc rad vertex", st);
      icon->arc_angle1[k] = integer(-360, 360, "gnf arc ang 1", st);
      icon->arc_angle2[k] = integer(-360, 360, "gnf arc ang 2", st);
      icon->arc_colour[k] = integer(0, 999, "gnf arc clr indx", st);
      icon->arc_colour_type[k] = integer(0, 999, "gnf arc clr type", st);
      icon->arc_fill[k] = integer(0, 999, "gnf arc fill index", st);
    } else if (t.starts_with("*Label")) {
      GraphicIcon* icon = current_icon();
      if (icon == nullptr ||
          !next_entry(icon->label_count, kMaxIconLabels, "labels of an icon", k)) {
        return;
      }
      icon->label_vertex[k] = integer(0, 999, "gnf lbl vertex", st);
      icon->label_colour[k] = integer(0, 999, "gnf lbl clr indx", st);
      icon->label_colour_type[k] = integer(0, 999, "gnf lbl clr type", st);
      // Errors in the vertex and colour numbers are forgiven; from here only the label text can
      // end the read.
      st = 0;
      icon->label_text[k] = cut(word(kTagWidth, "gnf label text", st), kLabelTextWidth);
    } else if (t.starts_with("*Attach")) {
      GraphicIcon* icon = current_icon();
      if (icon == nullptr || !next_entry(icon->attachment_count, kMaxIconAttachments,
                                         "attachment points of an icon", k)) {
        return;
      }
      icon->attachment_x[k] = real(0.0f, 999.0f, "gnf attach X", st);
      icon->attachment_y[k] = real(0.0f, 999.0f, "gnf attach Y", st);
      // With the tag counted, the type is the fourth item; a line without it gets type 0.
      icon->attachment_type[k] = items_ >= 4 ? integer(0, 9, "gnf attach type", st) : 0;
    } else if (t.starts_with("*End_icon")) {
      // Nothing to do: the next "*Icon" starts the next icon.
    } else if (t.starts_with("*Nb_connections")) {
      announced_connections_ = integer(1, 999, "gnf connection sets", st);
      // From here on icon tags are no longer recognised, so all the icons must stand before this
      // line. fail also changes to its connection message.
      section_ = Outcome::Connections;
    } else {
      edisp(out(), "Unknown gnf tag " + pad(t, kTagWidth) + " continuing...");
    }
    // start_icon may already have ended the read through full, and the test for Done keeps it from
    // being ended twice.
    if (st != 0 && section_ != Outcome::Done) fail();
  }

  GraphicConnection* current_connection() {
    if (connection_ != 0) return &GraphicNetwork.connections[connection_];
    fail();
    return nullptr;
  }

  // "*Conn" and the attachment line after it.
  void start_connection(int& st) {
    GraphicNetworkType& g = GraphicNetwork;
    // connection_ receives the new index directly, so the attribute and way point lines that
    // follow belong to this connection.
    if (!next_entry(g.connection_count, kMaxGraphicConnections, "icon connections", connection_)) {
      return;
    }
    GraphicConnection& c = g.connections[connection_];
    c.way_point_count = 0;
    c.attribute_count = 0;
    // The icon names on the line are read only to move past them; the indices after them are what
    // links the connection to its icons.
    word(kTagWidth, "gnf conn source icon tag", st);
    if (st != 0) return;
    c.start_icon = integer(1, 999, "gnf connc start index", st);
    word(kTagWidth, "gnf connc end icon tag", st);
    if (st != 0) return;
    c.end_icon = integer(1, 999, "gnf connc end index", st);
    if (st != 0) return;
    // The getter allows up to 999, but these indices are used on the icon table, so both ends must
    // fit it.
    if (c.start_icon < 1 || c.start_icon > kMaxIcons || c.end_icon < 1 || c.end_icon > kMaxIcons) {
      full("icons", kMaxIcons);
      return;
    }
    // Replaces the current line, so the words read from here on come from the attachment line.
    if (!next_line("connection")) {
      // Makes connection_record call fail, which ends the read with status 1.
      st = 1;
      return;
    }
    c.start_attachment = integer(1, kMaxIconAttachments, "gnf attach start ndx", st);
    c.end_attachment = integer(1, kMaxIconAttachments, "gnf attach end index", st);
    // This line carries no tag, so the type is the third item here, not the fourth as in an
    // *Attach line.
    c.attachment_type = items_ >= 3 ? integer(0, 9, "gnf attach type", st) : 0;
  }

  void connection_record() {
    if (!next_line("gnf connection lines")) return fail();
    int st = 0;
    const std::string t = word(kTagWidth, "gnf connection tag", st);
    // A tag that cannot be taken is no error in this section. Unlike in the header and icon
    // sections, an unknown tag is passed over without a message.
    st = 0;
    GraphicNetworkType& g = GraphicNetwork;
    if (t.starts_with("*Conn")) {
      start_connection(st);
    } else if (t.starts_with("*Attribute_cnn")) {
      GraphicConnection* c = current_connection();
      if (c == nullptr) return;
      attribute_block(c->attribute_count, c->attributes, "*End_cnn_attribute", "cnn attribute",
                      kConnectionWords);
      return;
    } else if (t.starts_with("*Waypoint")) {
      GraphicConnection* c = current_connection();
      int k = 0;
      if (c == nullptr || !next_entry(c->way_point_count, kMaxConnectionWayPoints,
                                      "way points of a connection", k)) {
        return;
      }
      c->way_x[k] = real(0.0f, 999.0f, "gnf waypoint X", st);
      c->way_y[k] = real(0.0f, 999.0f, "gnf waypoint Y", st);
      c->way_z[k] = real(0.0f, 999.0f, "gnf waypoint Z", st);
    } else if (t.starts_with("*End_connections")) {
      // A wrong number of connections only warns; the connections read are kept and reading goes
      // on to *End_network.
      if (g.connection_count != announced_connections_) {
        USRMSG("Expected number of icon connections not found", "please check the network!", "W");
      }
    } else if (t.starts_with("*End_network")) {
      // The one place that gives status 0. A file that stops before this tag runs into the failed
      // line read above and gets status 1.
      finish(0);
      return;
    }
    if (st != 0 && section_ != Outcome::Done) fail();
  }

  int unit_;
  char mode_;
  int& status_;
  int help_lines_ = 0;
  std::string line_;
  // Items on the current line, used to tell whether optional trailing values are present.
  int items_ = 0;
  int pos_ = 0;
  // Going only stands for the time before the sections start; read sets Header once the file is
  // open and its first line accepted.
  Outcome section_ = Outcome::Going;
  int icon_records_ = 0;
  int icon_ = 0;        // the current icon, 0 before the first
  int connection_ = 0;  // the current connection, 0 before the first
  // Taken from *Nb_connections and compared with the connections counted when *End_connections is
  // reached.
  int announced_connections_ = 0;
};

}  // namespace

// Status becomes 0 after a full read, 1 for a wrong or faulty file or a full table, 2 for a 3D
// flow network file, or the error of the open call. If no name is given at the start it stays as
// passed in.
void GNFREAD(int unit, char mode, int& status) {
  GraphicReader reader(unit, mode, status);
  reader.read();
}

}  // namespace halv
