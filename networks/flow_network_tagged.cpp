// The tagged form of the flow network file: "*Flow_network" with its
// version, header tags, one record per node, component and connection, with
// their positions and their zones and surfaces, "*End_network", then the
// solver preference lines.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"
#include "networks/flow_network.h"
#include "networks/flow_reading.h"
#include "networks/network_files.h"

namespace halv {

namespace {

using flow_reading::ReadPlace;

constexpr int kWordWidth = 20;
constexpr int kDomainWordWidth = 24;
constexpr const char* kTitle = "EMF3DREAD: error reading mass flow file!";
constexpr const char* kConversion = "EMF3DREAD: conversion error in";

constexpr std::array<const char*, 6> kHelp = {
    "A 3D flow network description file holds information",
    "on network topology: the components, their connectivity,",
    "component spatial position, component data and connection",
    "routing.",
    "",
    "If you give a unique file name that does not yet exist this"};

int out() { return TerminalChannels.output; }

// A leading "UNK" counts as no name because ask_name offers "UNKNOWN" when there is nothing better
// to show. The test covers three letters only, so a file called "UNKfan.mfn" is taken as having no
// name too.
bool no_name(std::string_view name) { return is_blank(name) || cut(trim_left(name), 3) == "UNK"; }

// Only the first key.size() characters are compared, with case: "*nodes" passes for "*node", and
// "*Document" for "*Doc", while "*Domain" does not pass for "*Doc" because its fourth character
// differs.
bool tag_is(std::string_view tag, std::string_view key) { return cut(tag, key.size()) == key; }

// Takes the next item of a comma-separated list from the separator that
// ended the item before (pos, as the getters leave it): an item between two
// commas is empty. Blanks (and tabs) also separate items.
std::string listed_item(std::string_view line, int& pos) {
  const int length = static_cast<int>(line.size());
  // Positions count from 1 as in pos, so the character at position at is line[at - 1], and a
  // lookup needs the test at <= length before it.
  const auto blank = [&](int at) { return line[at - 1] == ' ' || line[at - 1] == '\t'; };
  const auto pass_blanks = [&](int& at) {
    while (at <= length && blank(at)) ++at;
  };
  // At the start of a line pos is 0, which is no position here, so it is raised to 1.
  int at = std::max(pos, 1);
  pass_blanks(at);
  // One comma at most is consumed, which is what keeps empty items apart. In "a,,b" with pos 2 the
  // comma at 2 is passed, position 3 is a comma again, so the item is empty and pos becomes 3. The
  // next call passes that comma, returns "b" and leaves pos at 5.
  if (at <= length && line[at - 1] == ',') {
    ++at;
    pass_blanks(at);
  }
  std::string item;
  while (at <= length && line[at - 1] != ',' && !blank(at)) item += line[at++ - 1];
  pos = at;
  return item;
}

enum class Opened { Read, GaveUp };

// Reads one tagged file into the FlowNetwork, FlowSolverPreferences and FlowNetworkFile stores.
// place_ holds the current line, word and record numbers for the error reports, pos_ is the
// position that successive getters advance along place_.line, and texts_ keeps the node
// temperatures as words until check() resolves them.
class TaggedReader : flow_reading::FileReader {
 public:
  TaggedReader(int unit, char mode) : FileReader(unit, kTitle, kConversion), mode_(mode) {}

  int read() {
    for (std::size_t i = 0; i < kHelp.size(); ++i)
      HelpBuffer.line[static_cast<int>(i) + 1] = kHelp[i];
    FlowNetworkType& f = FlowNetwork;
    // The counts are zeroed before the file is opened, so a read that is given up leaves an empty
    // network and not the records of the one before.
    f.node_count = 0;
    f.component_count = 0;
    f.connection_count = 0;
    // This stays in force when the file has no "*windpressure" line.
    FlowSolverPreferences.wind_reduction = 1.0f;
    reset_flow_slots();
    int ier = 0;
    // Nothing is open at this point, so there is no unit to release. Once a file has opened, a
    // status left in ier by an earlier try is dropped, because the result then comes from the
    // steps below.
    if (open(ier) == Opened::GaveUp) return ier;
    if (!first_line()) return close_with(1);
    const int section = read_section();
    if (section != 0) return close_with(section);
    // A false return means a preference value that is no number. place_.line is passed as the line
    // buffer so that conversion_error() can still show the line concerned after the unit is
    // released.
    if (!flow_reading::read_preference_lines(unit_, place_.line)) {
      close_with(0);
      return conversion_error();
    }
    close_with(0);
    return check();
  }

 private:
  static constexpr int kHelpLines = static_cast<int>(kHelp.size());

  // Hands ier back unchanged so that an exit can release the unit and return its status in one
  // expression. The status of the release itself is not reported.
  int close_with(int ier) {
    int st = 0;
    FREEUNIT(unit_, st);
    return ier;
  }

  // Steps 2 and 3: the name, asked for in modes 'N' and 'R', and the file
  // opened. Gave_up with ier set when nothing is to be read.
  Opened open(int& ier) {
    std::string& name = FlowNetworkFile.file;
    for (;;) {
      // In these two modes the name is asked for again on each pass of the loop, so a retry can
      // use another file. In other modes a retry opens the same name.
      if (mode_ == 'N' || mode_ == 'R') {
        if (!ask_name(name)) return Opened::GaveUp;
      } else if (no_name(name)) {
        edisp(out(), "3D flow network filename was blank!");
        edisp(out(), "Network not defined.");
        return Opened::GaveUp;
      }
      std::string open_name = name;
      int st = 0;
      OPENSEQ(unit_, open_name, 1, st);
      if (st == 0) {
        // Recorded only once the open has succeeded, so a failed try leaves the former current
        // file name in place.
        CurrentFileName.name = std::string(trim(name));
        return Opened::Read;
      }
      int again = 0;
      if (st == -301) {
        ier = st;
        if (mode_ == 'S') {
          edisp(out(), "Warning: 3D flow network filename was");
          edisp(out(), "blank - network has not been read in");
          return Opened::GaveUp;
        }
        // The two questions end the loop on opposite answers. Accepting "Proceed?" gives up the
        // read with -301 in ier, as a new description has nothing to read, and declining goes
        // round again. For "Retry?" below it is declining that gives up.
        EASKOK("File " + std::string(trim(name)) + " is a new network description.", "Proceed?",
               again, kHelpLines);
        if (again == 1) return Opened::GaveUp;
      } else {
        ier = st;
        EASKOK(" Problem opening " + std::string(trim(name)) + "!", "Retry?", again, kHelpLines);
        if (again == 0) return Opened::GaveUp;
      }
    }
  }

  // Repeats until a usable name is given or the retry is declined. name is written only on
  // acceptance, so a declined dialogue leaves it as it was.
  bool ask_name(std::string& name) {
    for (;;) {
      // An unusable name is shown as "UNKNOWN", which no_name() rejects as well, so accepting that
      // text unchanged leads to the retry question.
      std::string answer = no_name(name) ? "UNKNOWN" : name;
      int st = 0;
      EASKS(answer, "3D flow network description file? ", " ", kFileNameWidth, "UNKNOWN",
            "3D flow network file", st, kHelpLines);
      if (!no_name(answer)) {
        name = answer;
        return true;
      }
      int again = 0;
      EASKOK("Illegal filename!", "Retry?", again, kHelpLines);
      if (again == 0) return false;
    }
  }

  bool first_line() {
    int items = 0;
    int st = 0;
    STRIPC(unit_, place_.line, 99, items, 0, "1st line of network", st);
    // The title has to start in the first column and match in case. Only its 13 characters are
    // compared, so the version may follow.
    if (st != 0 || cut(place_.line, 13) != "*Flow_network") {
      USRMSG("File: " + std::string(trim(FlowNetworkFile.file)) + " is not a 3D flow network file.",
             "", "W");
      return false;
    }
    FlowSolverPreferences.network_version = 1.0f;
    // The version is optional and 1.0 is assumed without it. When there is a second item, the
    // title word is read first merely to move pos on to the version.
    if (items >= 2) {
      int pos = 0;
      std::string tag;
      EGETW(place_.line, pos, tag, kWordWidth, "-", "1st line of network", st);
      EGETWR(place_.line, pos, FlowSolverPreferences.network_version, 0.0f, 0.0f, "-",
             "network version", st);
    }
    FlowNetworkFile.type = 3;
    return true;
  }

  // Replaces the current line and sets the position back to its start. Whatever is still needed
  // from the old line, including a report that quotes it, must be dealt with before this call.
  bool next_line(std::string_view description) {
    int st = 0;
    LSTRIPC(unit_, place_.line, 99, items_, 0, description, st);
    pos_ = 0;
    return st == 0;
  }

  // The tag word of a section line.
  std::string tag_word(int& st) {
    std::string w;
    EGETW(place_.line, pos_, w, kWordWidth, "-", "network tag", st);
    place_.word = w;
    return w;
  }

  // The warning that ends a network section that cannot be read.
  int section_failure() {
    USRMSG("Error reading network graphics file @", trim_right(place_.line), "W");
    return 1;
  }

  // The next slot of a store that holds limit elements; false (after the
  // store's report) when it is full.
  bool next_slot(int& count, int limit, std::string_view what, int& place) {
    // Slots count from 1 and the count is raised before the record is read. With limit 5 and count
    // 4 the caller gets slot 5, and the next call is refused. A record that fails halfway is
    // therefore already counted.
    if (count >= limit) {
      network_store_full(FlowNetworkFile.file, what, limit);
      return false;
    }
    place = ++count;
    return true;
  }

  // Step 5: 0 when the section was read, else the read's status.
  int read_section() {
    for (;;) {
      // The end of the file closes the section just as "*End_network" does. A line whose tag
      // matches none of the branches is passed over.
      if (!next_line("network section")) return 0;
      int st = 0;
      const std::string tag = tag_word(st);
      if (st != 0) return section_failure();
      int outcome = 0;
      if (tag_is(tag, "*Date") || tag_is(tag, "*date")) {
        std::string rest;
        // The date is checked for being readable and then dropped, since no store keeps it.
        EGETRM(place_.line, pos_, rest, kStampWidth, "W", "network date", st);
        if (st != 0) return section_failure();
      } else if (tag_is(tag, "*Doc")) {
        EGETRM(place_.line, pos_, FlowSolverPreferences.network_doc, kNetworkDocWidth, "W",
               "network documentation", st);
        if (st != 0) return section_failure();
      } else if (tag_is(tag, "*Domain")) {
        // Moves past the domain's name to reach its index: in "*Domain,Flow,1" this takes "Flow"
        // and the next call takes 1.
        word(kDomainWordWidth, "network domain", st);
        EGETWI(place_.line, pos_, FlowSolverPreferences.network_domain, 1, kNetworkDomains, "W",
               "network domain index", st);
        if (st != 0) return section_failure();
      } else if (tag_is(tag, "*windpressure")) {
        real(FlowSolverPreferences.wind_reduction, 0.0f, 10.0f, "W", "wind reduction factor");
      } else if (tag_is(tag, "*node")) {
        outcome = read_node();
      } else if (tag_is(tag, "*cmp")) {
        outcome = read_component();
      } else if (tag_is(tag, "*cnn")) {
        outcome = read_connection();
      } else if (tag_is(tag, "*End_network")) {
        // The loop must stop exactly here, because the lines that follow belong to
        // read_preference_lines(), which reads on from the same unit.
        return 0;
      }
      if (outcome != 0) return outcome;
      // A record with a value that is no number is not read as if its
      // field were what it held before.
      if (unconverted()) return conversion_error();
    }
  }

  // A node takes two lines: names and types, then position, temperature and data. Numbers on the
  // second line that do not convert are caught by the test at the end of the loop in
  // read_section().
  int read_node() {
    FlowNetworkType& f = FlowNetwork;
    int n = 0;
    if (!next_slot(f.node_count, kMaxFlowNodes, "flow nodes", n)) return 1;
    place_.node = n;
    int st = 0;
    f.node_name[n] = word(kNameWidth, "node name", st);
    integer(f.node_fluid[n], 1, 2, "W", "node fluid");
    integer(f.node_type[n], 0, 3, "W", "node type");
    f.node_zone[n] = word(kNameWidth, "node zone", st);
    f.node_surface[n] = word(kNameWidth, "node surface", st);
    // Tested before the next line is fetched, because conversion_error() quotes place_.line and
    // would otherwise show the position line.
    if (unconverted()) return conversion_error();
    if (!next_line("node position")) return section_failure();
    real(f.node_x[n], -19.0f, 999.0f, "W", "node X");
    real(f.node_y[n], -19.0f, 999.0f, "W", "node Y");
    real(f.node_z[n], -19.0f, 999.0f, "W", "node Z");
    // Kept as text because it may be a temperature or the name of another node, and that node may
    // come later in the file. check() settles it when the node records are in.
    texts_[n] = word(kNameWidth, "node temperature", st);
    real(f.node_data1[n], 0.0f, 0.0f, "-", "node data 1");
    real(f.node_data2[n], 0.0f, 0.0f, "-", "node data 2");
    return 0;
  }

  void point(int c, int p) {
    FlowNetworkType& f = FlowNetwork;
    real(f.component_x(c, p), -19.0f, 999.0f, "W", "component X");
    real(f.component_y(c, p), -19.0f, 999.0f, "W", "component Y");
    real(f.component_z(c, p), -19.0f, 999.0f, "W", "component Z");
  }

  // A component takes a name line, a position line and its data. The two item counts on the first
  // line steer later reading: one sets how many data values follow, the other how many
  // supplementary nodes a connection through this component names.
  int read_component() {
    FlowNetworkType& f = FlowNetwork;
    int c = 0;
    if (!next_slot(f.component_count, kMaxFlowComponents, "flow components", c)) return 1;
    place_.component = c;
    int st = 0;
    f.component_name[c] = word(kNameWidth, "component name", st);
    f.component_zone[c] = word(kNameWidth, "component zone", st);
    f.component_surface[c] = word(kNameWidth, "component surface", st);
    integer(f.component_type[c], 0, 0, "-", "component type");
    // The description comes from the catalogue by type code. The copy that component_lines() puts
    // at the end of the position line is not read back.
    f.component_text[c] = FlowComponentCatalogue.text[flow_catalogue_row(f.component_type[c])];
    integer(f.component_item_count[c], 0, 0, "-", "number of data items");
    integer(f.component_link_item_count[c], 0, 0, "-", "number of connection items");
    if (unconverted()) return conversion_error();
    if (!next_line("component position")) return section_failure();
    integer(f.component_way_points[c], 0, 0, "-", "way point flag");
    point(c, 1);
    // Only a flag of 1 announces a second point on the same line. component_lines() writes by the
    // same rule.
    if (f.component_way_points[c] == 1) point(c, 2);
    if (unconverted()) return conversion_error();
    return data_items(c, FlowNetworkFile.file) ? 0 : 1;
  }

  // A supplementary node of a connection: an empty item leaves it absent.
  bool supplementary_node(int& node, std::string_view label) {
    // Taken with listed_item() so that an empty first node does not shift the second into its
    // place: after the component name, ",,ctl" gives an absent first node and "ctl" as the second.
    const std::string name = listed_item(place_.line, pos_);
    if (name.empty()) return true;
    // listed_item() does not record the word as word() does, so it is set here for the report of
    // fail().
    place_.word = name;
    MFNODIDX(name, node, 1, label);
    if (node != 0) return true;
    fail();
    return false;
  }

  // Names are turned into indexes while the line is read, so the nodes and the component of a
  // connection have to be read before it. The items are taken strictly from left to right because
  // the getters share pos_.
  int read_connection() {
    FlowNetworkType& f = FlowNetwork;
    int c = 0;
    if (!next_slot(f.connection_count, kMaxFlowConnections, "flow connections", c)) return 1;
    place_.connection = c;
    // The slot may still hold a former network's nodes, and 0 is what marks a supplementary node
    // as absent.
    f.connection_extra_node1[c] = 0;
    f.connection_extra_node2[c] = 0;
    // The || chain keeps the order of the items and stops at the first failure, which node_of() or
    // height_of() has already reported.
    if (!node_of(f.connection_plus_node[c], "+ve node") ||
        !height_of(f.connection_plus_height[c], " could not convert +ve linkage point...") ||
        !node_of(f.connection_minus_node[c], "-ve node") ||
        !height_of(f.connection_minus_height[c], " could not convert -ve linkage point...")) {
      return 1;
    }
    int st = 0;
    MFCMPIDX(word(kNameWidth, "linked component name", st), f.connection_component[c], 1,
             "linked component name");
    const int k = f.connection_component[c];
    if (k == 0) return fail();
    // The count belongs to the component and not to the connection: 0 reads no supplementary node,
    // 1 reads the first, 2 reads both.
    const int links = f.component_link_item_count[k];
    if (links >= 1 && !supplementary_node(f.connection_extra_node1[c], "suppl node")) return 1;
    if (links == 2 && !supplementary_node(f.connection_extra_node2[c], "2nd suppl cnn node")) {
      return 1;
    }
    return 0;
  }

  // Steps 7 to 10, after the file was closed.
  int check() {
    int failed = 0;
    // This has to come first, since it fills the node references and temperatures that
    // node_finding() tests.
    if (!flow_reading::resolve_temperatures(texts_, failed)) {
      USRMSG("EMF3DREAD: conversion error in", trim_right(place_.line), "W");
      return 1;
    }
    int at = 0;
    // The false leaves out the search for repeated node names, so in this form they are not
    // refused here.
    std::string finding =
        flow_reading::node_finding(false, "Node temperature linked node doesn`t exist!", at);
    if (!finding.empty()) return fail(finding);
    const FlowNetworkType& f = FlowNetwork;
    for (int c = 1; c <= f.component_count; ++c) {
      // Comparing with earlier components only tests each pair once: component 3 is held against 1
      // and 2.
      for (int e = 1; e < c; ++e) {
        if (same_text(f.component_name[e], f.component_name[c]))
          return fail(" Duplicate component!");
      }
      if (!type_checked(c)) return fail();
    }
    finding = flow_reading::connection_finding(at);
    if (!finding.empty()) return fail(finding);
    return 0;
  }

  char mode_;
};

// Items joined by commas, each without its blanks.
std::string joined(std::initializer_list<std::string> items) {
  std::string text;
  for (const std::string& item : items) {
    // The comma depends on text not being empty, so a blank first item would vanish with its
    // separator. The callers here start with a tag or a number. Later blanks keep their place:
    // "*node", "a", "" gives "*node,a,".
    if (!text.empty()) text += ',';
    text += trim(item);
  }
  return text;
}

// An index outside the store, such as the 0 of an absent supplementary node, gives an empty item,
// which listed_item() reads back as absent.
std::string node_name(int n) {
  return n >= 1 && n <= kMaxFlowNodes ? FlowNetwork.node_name[n] : std::string();
}

// Indexed by node type, 0 to 3. node_lines() tests the range before the lookup and adds no comment
// for another type.
const char* kNodeComments[] = {"   # internal unknown pressure", "   # internal known pressure",
                               "   # boundary known pressure", "   # boundary wind pressure"};

// The numbers of the tagged form are items between commas: each is
// written whole, however wide.
constexpr FixedField kPositionField{8, 3};
constexpr FixedField kNodeValueField{9, 4};

std::string xyz(float x, float y, float z) {
  return joined(
      {whole_F(x, kPositionField), whole_F(y, kPositionField), whole_F(z, kPositionField)});
}

// Puts the record's first line itself and returns the second for the caller to put. The order
// holds because the argument of the outer put() is evaluated before that call runs.
std::string node_lines(int n, NetworkLines& lines) {
  const FlowNetworkType& f = FlowNetwork;
  const int type = f.node_type[n];
  lines.put(joined({"*node", f.node_name[n], whole_I(f.node_fluid[n], 1), whole_I(type, 1),
                    f.node_zone[n], f.node_surface[n]}) +
            (type >= 0 && type <= 3 ? kNodeComments[type] : ""));
  const std::string position = xyz(f.node_x[n], f.node_y[n], f.node_z[n]);
  const std::string data1 = whole_F(f.node_data1[n], kNodeValueField);
  const std::string data2 = whole_F(f.node_data2[n], kNodeValueField);
  const int reference = f.node_reference[n];
  // A node that follows another one gets that node's name where the temperature would stand, which
  // resolve_temperatures() turns back into a reference when the file is read.
  if (reference >= 1 && reference <= kMaxFlowNodes) {
    return position + "," + pad(f.node_name[reference], kNameWidth) + "," + joined({data1, data2}) +
           "  # position ref node data";
  }
  return position + "," + joined({whole_F(f.node_temperature[n], kNodeValueField), data1, data2}) +
         "  # position temp data";
}

struct DataComment {
  int code;
  const char* comment;
};

constexpr const char* kConduit = "  # Fluid hydr diam x-sect conduit ln roughness loss fac.";

const DataComment kDataComments[] = {
    {10, "  # Fluid coef a exponent b"},
    {15, "  # Fluid coef a exponent b"},
    {11, "  # Fluid rated flow nb devices"},
    {12, " Fluid coef a exponent b max val switch val"},
    {17, " # Fluid coef a exponent b"},
    {20, "  # Fluid coef a (Pa.s/m^3) exponent b (Pa.(s/m^3)^2)"},
    {25, "  # Fluid coef a (Pa.s/kg) exponent b (Pa.(s/kg)^2)"},
    {30, "  # Fluid flow rate (m^3/s)"},
    {35, "  # Fluid flow rate (kg/s)"},
    {40, "  # Fluid opening area (m^2) discharge factor (-)"},
    {50, "  # Fluid path length(m) opening radius(m)"},
    {110, "  # Fluid opening area(m)"},
    {120, "  # Fluid crack width(m) crack length(m)"},
    {130, "  # Fluid width height ref ht discharge factor"},
    {210, kConduit},
    {211, "  # Fluid cowl hyd dia loc loss coef B coef n include wind"},
    {220,
     "  # Fluid hydr diam x-sect conduit ln roughness loss fac. x-sect of junct, Ccp coef a0 - "
     "a5."},
    {230,
     "  # Fluid hydr diam x-sect conduit ln roughness loss fac. x-sect of junct, Ccp coef a0 - "
     "a5."},
    {240,
     "  # Fluid hydr diam x-sect conduit ln roughness loss fac. x-sect of junct, Ccp coef a0 - "
     "a9."},
    {250,
     "  # Fluid hydr diam x-sect conduit ln roughness loss fac. x-sect of junct, Ccp coef a0 - "
     "a9."},
    {310, "  # Fluid lower & upper vol rate flow coef a0 - a3"},
    {410, "  # Fluid density pres dif lin/log open & closed vol flow low validity limit"},
    {420, "  # Fluid, x-sec, coef a0-a3"},
    {460, "  # Fluid, flow when S < Ssp, flow when S > Ssp."},
    {500, "  # multi configuration flow component "},
};

// The data line's comment; a code without one (such as the withdrawn 450)
// gets none.
std::string data_comment(int code) {
  for (const DataComment& d : kDataComments) {
    if (d.code == code) return d.comment;
  }
  return {};
}

void component_lines(int c, NetworkLines& lines) {
  const FlowNetworkType& f = FlowNetwork;
  lines.put(joined({"*cmp", f.component_name[c], f.component_zone[c], f.component_surface[c]}) +
            "," + whole_I(f.component_type[c], 3) + "," +
            std::to_string(f.component_item_count[c]) + "," +
            std::to_string(f.component_link_item_count[c]));
  std::string position =
      joined({whole_I(f.component_way_points[c], 2),
              xyz(f.component_x(c, 1), f.component_y(c, 1), f.component_z(c, 1))});
  if (f.component_way_points[c] == 1) {
    position += "," + xyz(f.component_x(c, 2), f.component_y(c, 2), f.component_z(c, 2));
  }
  lines.put(position + "," + pad(f.component_text[c], kFlowComponentTextWidth));
  std::string data;
  int status = 0;
  SEPSTR(flow_reading::free_form_data(c), data, 'C', status);
  // The data line is written even for a component with no items, where it holds just the comment.
  // FileReader::data_items() allows for such a line.
  lines.put(data + data_comment(f.component_type[c]));
}

std::string connection_line(int c) {
  const FlowNetworkType& f = FlowNetwork;
  const int k = f.connection_component[c];
  const bool known = k >= 1 && k <= kMaxFlowComponents;
  constexpr FixedField kHeightField{7, 3};
  std::string line = "*cnn," + std::string(trim(node_name(f.connection_plus_node[c]))) + "," +
                     whole_F(f.connection_plus_height[c], kHeightField) + "," +
                     std::string(trim(node_name(f.connection_minus_node[c]))) + "," +
                     whole_F(f.connection_minus_height[c], kHeightField) + "," +
                     std::string(trim(known ? f.component_name[k] : std::string()));
  // Both supplementary items are written as soon as the component has a link item. With one item
  // the line ends in a comma and an empty name, and the reader takes only the first.
  if (known && f.component_link_item_count[k] != 0) {
    line += "," + std::string(trim(node_name(f.connection_extra_node1[c]))) + "," +
            std::string(trim(node_name(f.connection_extra_node2[c])));
  }
  return line;
}

}  // namespace

void EMF3DREAD(int iunit, char mode, int& ier) {
  TaggedReader reader(iunit, mode);
  ier = reader.read();
}

// Drops the success flag. A failed write still reaches the user through the message that
// write_tagged_form() shows.
void MF3DWRIT(int iunit) { flow_reading::write_tagged_form(iunit); }

// Writes nodes, then components, then connections, the order in which read_connection() can find
// the names it looks up. Besides writing, it sets the stored version to 1.0 and releases the unit,
// so the caller must open it again for further use.
bool flow_reading::write_tagged_form(int iunit) {
  const FlowNetworkType& f = FlowNetwork;
  FlowSolverPreferencesType& p = FlowSolverPreferences;
  rewind_unit(iunit);
  p.network_version = 1.0f;
  NetworkLines lines(iunit);
  std::string stamp;
  dstamp(stamp);
  lines.put("*Flow_network" + fmt_F(p.network_version, 4, 1));
  lines.put("*Date," + stamp);
  lines.put("*Doc," + documentation_text(p.network_doc));
  lines.put("*Domain,Flow," + whole_I(p.network_domain, 1) + "  # domain for this network");
  lines.put("*windpressure," + whole_F(p.wind_reduction, {5, 3}) + "  # wind speed reduction");
  if (f.node_count > 0) {
    lines.put("# tag name fluid type assoc zone & surface");
    lines.put("# position & data");
    for (int n = 1; n <= f.node_count; ++n) lines.put(node_lines(n, lines));
  }
  if (f.component_count > 0) {
    lines.put("# tag name assoc zone & surface type C+ L+");
    lines.put("# start&end positions  description");
    lines.put("# data");
    for (int c = 1; c <= f.component_count; ++c) component_lines(c, lines);
  }
  if (f.connection_count > 0) {
    lines.put("# connection +node deltaZ  -node deltaZ via component");
    for (int c = 1; c <= f.connection_count; ++c) lines.put(connection_line(c));
  }
  // Has to precede the preference lines, as the reader leaves its section loop at this tag.
  lines.put("*End_network");
  flow_reading::write_preference_lines(lines);
  // Write failures are looked at once, after the last line, so the separate put() calls need no
  // test of their own.
  if (lines.failed()) {
    USRMSG(is_permission_status(lines.status())
               ? " MFWRIT: no permission to write 3D fluid flow file!"
               : " MFWRIT: error writing 3D fluid flow file!",
           "", "W");
  }
  int st = 0;
  FREEUNIT(iunit, st);
  return !lines.failed();
}

}  // namespace halv
