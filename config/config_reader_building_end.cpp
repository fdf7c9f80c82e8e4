// The last stretch of the configuration reader: anchors or zone groups, the
// flow network reference, compliance data, the plant part of plant models,
// the side-file lines and the normal end; and the anchor membership check.
#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "config/config_reader_building.h"
#include "config/config_reading.h"
#include "config/contaminants.h"
#include "dialogue/ask_choice.h"
#include "dialogue/help_texts.h"
#include "model/contaminant_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "networks/flow_components.h"
#include "networks/flow_network.h"
#include "networks/graphic_network.h"
#include "networks/plant_network.h"
#include "sidefiles/compliance_db.h"
#include "sidefiles/compliance_model.h"
#include "sidefiles/fmi_configuration.h"

namespace halv {

namespace {

using namespace building_steps;

constexpr int kTagWidth = 20;
constexpr int kAnchorNameWidth = 12;
constexpr int kPhraseWidth = 20;
constexpr int kZoneListWidth = 110;  // with its label, a line of up to 117 characters

void record_config_file(const ConfigReading& r) {
  CurrentFileName.name = std::string(trim(r.file_name));
}

std::string first72(std::string_view line) {
  return std::string(trim_right(cut(line, kFileNameWidth)));
}

// The anchor block, entered on its "*Anchor" line. Problems inside the
// block are reported by the line reader and getters and reading goes on.
bool read_anchors(ConfigReading& r) {
  int count = 0;
  int st = 0;
  config_int(r, count, 0, kMaxAnchors, "F", "number of anchors", st);
  if (st != 0) {
    config_failure_exit(r);
    return false;
  }
  ModelAnchors.count = count;
  for (int a = 1; a <= count; ++a) {
    LSTRIPC(r.unit, r.line, 99, r.items, 1, "anchor", st);
    r.pos = 0;
    EGETW(r.line, r.pos, ModelAnchors.name[a], kAnchorNameWidth, "W", "anchor name", st);
    if (r.items > 2) {
      EGETW(r.line, r.pos, ModelAnchors.type[a], kAnchorTypeWidth, "W", "anchor type", st);
    } else {
      ModelAnchors.type[a] = "UNKN";
    }
    int members = 0;
    config_int(r, members, 0, kMaxAnchorMembers, "F", "anchor list length", st);
    if (members > kMaxAnchorMembers) {
      config_store_full(r, "members of an anchor", kMaxAnchorMembers);
      return false;
    }
    ModelAnchors.members[a] = members;
    std::array<int, kMaxAnchorMembers> items{};
    EGETWIA(r.unit, items, members, 0, 0, "-", "anchor list", st);
    if (st != 0) r.value_failed = true;
    for (int m = 1; m <= members; ++m) {
      ModelAnchors.item(a, m) = items[static_cast<std::size_t>(m - 1)];
    }
  }
  LSTRIPC(r.unit, r.line, 0, r.items, 1, "end of anchors", st);
  return true;
}

// The zone group block, entered on its "*Group" line.
bool read_groups(ConfigReading& r) {
  int count = 0;
  int st = 0;
  config_int(r, count, 0, kMaxZoneGroups, "F", "number of zone groups", st);
  if (st != 0) {
    config_failure_exit(r);
    return false;
  }
  ZoneGroups.count = count;
  for (int g = 1; g <= count; ++g) {
    LSTRIPC(r.unit, r.line, 99, r.items, 1, "zone group", st);
    r.pos = 0;
    std::string name;
    EGETP(r.line, r.pos, name, kPhraseWidth, "W", "group name", st);
    ZoneGroups.name[g] = cut(name, kGroupNameWidth);
    int members = 0;
    config_int(r, members, 0, kMaxGroupMembers, "F", "group list length", st);
    if (members > kMaxGroupMembers) {
      config_store_full(r, "zones of a zone group", kMaxGroupMembers);
      return false;
    }
    ZoneGroups.members[g] = members;
    std::array<int, kMaxGroupMembers> zones{};
    EGETWIA(r.unit, zones, members, 0, 0, "-", "group list", st);
    if (st != 0) r.value_failed = true;
    for (int m = 1; m <= members; ++m) {
      ZoneGroups.zone(g, m) = zones[static_cast<std::size_t>(m - 1)];
    }
  }
  LSTRIPC(r.unit, r.line, 0, r.items, 1, "end of groups", st);
  return true;
}

// The flow network file opened on the auxiliary unit, read by the reader
// its first line calls for: the graphic network and its check, the tagged
// form or the column form. False (after the normal end with the failing
// status) when it could not be read.
bool read_flow_network_file(ConfigReading& r, const std::string& name) {
  MFCMPTYPES();
  std::string first;
  int items = 0;
  int st = 0;
  LSTRIPC(r.aux_unit, first, 99, items, 0, "flow network", st);
  int ier = 0;
  if (st == 0) {
    if (first.starts_with("*Graphical_network")) {
      FlowNetworkFile.type = 2;
      FREEUNIT(r.aux_unit, ier);
      GNFREAD(r.aux_unit, 'S', st);
      GNFCHECK(st);
    } else if (first.starts_with("*Flow_network")) {
      FlowNetworkFile.type = 3;
      FREEUNIT(r.aux_unit, ier);
      MFCMPTYPES();
      EMF3DREAD(r.aux_unit, 'S', st);
    } else if (rewind_unit(r.aux_unit) != 0) {
      USRMSG("Error rewinding flow network file ", name, "W");
      FREEUNIT(r.aux_unit, ier);
      record_config_file(r);
      config_closing_steps(r);
      r.status = 1;
      return false;
    } else {
      EMFREAD(r.aux_unit, st);
      FREEUNIT(r.aux_unit, ier);
      FlowNetworkFile.type = 1;
    }
  }
  if (st == 0) return true;
  FREEUNIT(r.aux_unit, ier);
  edisp(r.out_unit, "Problem scanning flow network file, aborting cfg scan!");
  record_config_file(r);
  config_closing_steps(r);
  r.status = st;
  return false;
}

// The line (or, in the older layout, the lines) before the zones' node
// words. False when the reading ends there.
bool read_zone_link_lines(ConfigReading& r, bool& words_follow) {
  int st = 0;
  LSTRIPC(r.unit, r.line, 99, r.items, 1, "zone flow node links", st);
  if (st == 0 && r.items == 1 && ModelSize.zones != 1) {
    LSTRIPC(r.unit, r.line, 99, r.items, 1, "zone flow node links", st);
    if (st == 0 && r.items == 1)
      LSTRIPC(r.unit, r.line, 99, r.items, 1, "zone flow node links", st);
  }
  r.pos = 0;
  words_follow = st == 0;
  if (words_follow) return true;
  HelpBuffer.line[1] = "The section of the system configuration file that";
  HelpBuffer.line[2] = "defines the links between building zones and flow";
  HelpBuffer.line[3] = "network nodes has an error.";
  int go_on = 0;
  EASKOK("Problem with flow node to zone linking!", "Continue?", go_on, 3);
  if (go_on == 1) {
    r.status = 0;
    return true;
  }
  // Declining to go on leaves the model unread beyond this point.
  config_closing_steps(r);
  r.status = 1;
  return false;
}

// One node word per zone: a node's name, or a node index ("0" for none).
bool read_zone_nodes(ConfigReading& r) {
  const int zones = std::min(ModelSize.zones, kMaxZones);
  if (zones < 1) return true;
  std::vector<std::string> words(static_cast<std::size_t>(zones));
  int st = 0;
  EGETAGWSA(r.line, r.pos, r.unit, zones, words, kNameWidth, "W", "zone flow node names", st);
  if (st != 0) {
    config_failure_exit(r);
    return false;
  }
  for (int z = 1; z <= zones; ++z) {
    const std::string& word = words[static_cast<std::size_t>(z - 1)];
    int node = 0;
    MFNODIDX(word, node, 0, "");
    if (node == 0) {
      if (pad(word, 2) != "0 ") {
        edisp(r.out_unit, "Did not find matching node name " + pad(word, kNameWidth) +
                              " in the cfg file zone-node list");
      }
      int failure = 0;
      node = RDINT(word, failure);
      if (failure != 0) {
        config_failure_exit(r);
        return false;
      }
    }
    FlowNetworkFile.node[z] = node;
  }
  return true;
}

// The zones and their flow nodes, listed side by side in pairs of lines.
void list_zone_nodes(const ConfigReading& r) {
  const int zones = std::min(ModelSize.zones, kMaxZones);
  std::vector<std::string> zone_names, node_names;
  for (int z = 1; z <= zones; ++z) {
    zone_names.push_back(ZoneNames.name[z]);
    const int node = FlowNetworkFile.node[z];
    node_names.push_back(node >= 1 && node <= FlowNetwork.node_count ? FlowNetwork.node_name[node]
                                                                     : "---");
  }
  int next_zone = 1;
  int next_node = 1;
  while (next_zone != 0 || next_node != 0) {
    edisp(r.out_unit, "Building zone/flow node association:");
    for (auto [list, next, label] :
         {std::tuple{&zone_names, &next_zone, " Zone >"}, {&node_names, &next_node, " Node >"}}) {
      std::string text;
      int length = 0;
      int stop = 0;
      if (*next != 0) SLIST32(*next, zones, *list, 'S', text, kZoneListWidth, length, stop);
      edisp(r.out_unit, std::string(label) + cut(text, static_cast<std::size_t>(length)));
      *next = stop == 0 || stop == kListTextTooShort ? 0 : stop + 1;
    }
  }
}

// The flow network line (in r.line) and, for a network, its file, the
// links between zones and flow nodes and the contaminants file. Returns
// true to go on.
bool read_flow_network(ConfigReading& r) {
  r.pos = 0;
  int kind = 0;
  int st = 0;
  config_int(r, kind, 0, 3, "F", "flow network type", st);
  if (st != 0) {
    config_failure_exit(r);
    return false;
  }
  FlowNetworkFile.type = kind;
  if (kind == 0) return true;
  if (!next_line_or_fail(r, "flow network file")) return false;
  const std::string name = first72(r.line);
  FlowNetworkFile.file = name;
  CurrentFileName.name = name;
  std::string open_name = name;
  int ier = 0;
  OPENSEQ(r.aux_unit, open_name, 1, ier);
  if (ier != 0) {
    edisp(r.out_unit, "Problem opening flow network file, aborting cfg scan!");
    record_config_file(r);
    config_closing_steps(r);
    r.status = ier;
    return false;
  }
  if (r.trace >= 1 && r.trace <= 3) {
    edisp(r.out_unit, " ");
    edisp(r.out_unit, "An air flow network file exists:");
    edisp(r.out_unit, name + ".");
  }
  if (!read_flow_network_file(r, name)) return false;
  record_config_file(r);
  bool words_follow = false;
  if (!read_zone_link_lines(r, words_follow)) return false;
  if (words_follow && !read_zone_nodes(r)) return false;
  if (r.trace >= 1 && r.trace <= 3) list_zone_nodes(r);
  if (FlowNetworkFile.type > 0 && ContaminantModel.flag == 1) {
    int cst = 0;
    CTMREAD(cst);
    record_config_file(r);
    if (cst != 0) {
      edisp(r.out_unit, " ");
      edisp(r.out_unit, "Problem scanning contaminants file!");
    }
  }
  return true;
}

// Reads the next configuration line of the plant part; a failure shows the
// message and takes the failure exit.
bool next_plant_line(ConfigReading& r, std::string_view message) {
  if (next_config_line(r, "plant data")) return true;
  edisp(r.out_unit, message);
  config_failure_exit(r);
  return false;
}

// The second ground section of a plant model, entered on its "* Ground"
// line; ends after a profile block or at a line of any other tag.
bool read_plant_ground_section(ConfigReading& r) {
  for (;;) {
    if (!next_line_or_fail(r, "ground data")) return false;
    if (!r.tag.starts_with("*mgp")) return true;
    int count = 0;
    int st = 0;
    config_int(r, count, 1, kMaxGroundProfiles, "F", "number of ground temperature profiles", st);
    if (count > kMaxGroundProfiles) {
      config_store_full(r, "ground temperature profiles", kMaxGroundProfiles);
      return false;
    }
    if (count <= 0) continue;
    GroundProfiles.temperature_count = count;
    read_ground_profiles(r, count, false);
    return true;
  }
}

// The line read for the plant boundary or the title, silently: false at
// the end of the file (or a read failure).
bool read_quiet_line(ConfigReading& r) {
  int st = 0;
  LSTRIPC(r.unit, r.line, 0, r.items, 0, "plant boundary", st);
  return st == 0;
}

// The boundary line after "* Plant" and, for a plant-only model, the title.
void read_plant_boundary(ConfigReading& r) {
  record_config_file(r);
  const bool plant_only = ConfigurationType.type == kPlantOnly;
  bool title_read = read_quiet_line(r);
  ModelSideFiles.boundary_model = title_read ? first72(r.line) : std::string();
  const std::string ten = cut(r.line, 10);
  if (title_read && (ten == "* Boundary" || ten == "* BOUNDARY")) {
    title_read = read_quiet_line(r);
    ModelSideFiles.boundary_model = title_read ? first72(r.line) : std::string();
    if (plant_only && title_read && r.line.starts_with("../")) title_read = read_quiet_line(r);
  }
  if (!plant_only) return;
  ModelTitle.title =
      title_read ? first72(r.line) : "Systems model " + cut(ModelConfigFile.root, kRootNameWidth);
  r.title_seen = true;
}

// The plant part from its first line (in r.line): the plant network file
// is opened and read with its components database. Returns true to go on
// with the side files.
bool plant_from_line(ConfigReading& r) {
  if (ground_section_line(r)) {
    if (!read_plant_ground_section(r)) return false;
    if (!next_plant_line(r, "Problem reading * PLANT line.")) return false;
  }
  while (r.line.starts_with("*end")) {
    if (!next_plant_line(r, "Problem reading * PLANT line.")) return false;
  }
  const bool plant_tag = r.line.starts_with("* Plant") || r.line.starts_with("* PLANT");
  if (plant_tag && !next_plant_line(r, "Problem reading plant network file!")) return false;
  const std::string name = first72(r.line);
  if (plant_tag) read_plant_boundary(r);

  PlantNetworkFile.unit = BaseFileUnit.unit + 1;
  PlantNetworkFile.file = name;
  CurrentFileName.name = name;
  std::string open_name = name;
  int ier = 0;
  OPENSEQ(PlantNetworkFile.unit, open_name, 1, ier);
  if (ier != 0) {
    r.status = 1;
    edisp(r.out_unit, "Problem opening plant network file.");
    return false;
  }
  int plant_status = 0;
  PLTNETRD(PlantNetworkFile.unit, r.aux_unit, TerminalChannels.output, r.trace, plant_status);
  if (PlantProblemFlag.flag != 0 || plant_status != 0) {
    edisp(r.out_unit, "Plant network scanned, but with problems!");
  } else if (r.trace > 0) {
    edisp(r.out_unit, "Plant network file successfully scanned.");
  }
  FREEUNIT(PlantNetworkFile.unit, ier);
  record_config_file(r);
  if (plant_status != 0) {
    // A plant network that could not be read fails the model's reading.
    FREEUNIT(r.aux_unit, ier);
    config_closing_steps(r);
    r.status = 1;
    return false;
  }
  if (!r.title_seen) {
    if (!next_config_line(r, "model title")) {
      config_failure_exit(r);
      return false;
    }
    ModelTitle.title = first72(r.line);
    r.title_seen = true;
  }
  if (r.aux_unit != 0) FREEUNIT(r.aux_unit, ier);
  return true;
}

// The co-simulation hooks of the side-file lines, with the two lines shown
// when a hook cannot get its count.
struct SideFileHook {
  void (*hook)(std::string_view line, int pos, int unit, int& status);
  const char* first;
  const char* second;
};

// The side-file lines (FMI, agents, gremlins) up to a blank line or the end
// of the file, then the normal end.
void read_side_files(ConfigReading& r) {
  FMIINIT();
  AGTINIT();
  GRMINIT();
  static constexpr SideFileHook kFmi{FMICFG, " Error getting number of FMU directives,",
                                     " FMI will not be activated."};
  static constexpr SideFileHook kAgents{AGTCFG, " Error getting number of agents,",
                                        " agents will not be activated."};
  static constexpr SideFileHook kGremlins{GRMCFG, " Error getting number of gremlins,",
                                          " gremlins will not be activated."};
  for (;;) {
    int st = 0;
    LSTRIPC(r.unit, r.line, 0, r.items, 0, "side files", st);
    if (st != 0 || trimmed_length(r.line) <= 1) break;
    r.pos = 0;
    r.tag.clear();
    EGETW(r.line, r.pos, r.tag, kTagWidth, "-", "side file tag", st);
    const SideFileHook* hook = nullptr;
    if (r.tag.starts_with("*FMI")) hook = &kFmi;
    if (trim_right(r.tag) == "*agent") hook = &kAgents;
    if (r.tag.starts_with("*gremlin")) hook = &kGremlins;
    if (hook == nullptr) {
      config_failure_exit(r);
      return;
    }
    int hook_status = 0;
    hook->hook(r.line, r.pos, r.aux_unit, hook_status);
    if (hook_status != 0) {
      edisp(r.out_unit, hook->first);
      edisp(r.out_unit, hook->second);
    }
  }
  config_closing_steps(r);
}

}  // namespace

namespace building_steps {

void read_after_geometry(ConfigReading& r) {
  if (!next_config_line(r, "anchors or groups", 99)) {
    if (r.status != 2) {
      config_failure_exit(r);
      return;
    }
    r.status = 0;
    config_closing_steps(r);
    return;
  }
  const bool anchors = r.line.starts_with("*Anchor");
  const bool groups = !anchors && r.line.starts_with("*Group");
  if (anchors || groups) {
    if (!(anchors ? read_anchors(r) : read_groups(r))) return;
    if (!next_line_or_fail(r, "flow network")) return;
  }
  if (!read_flow_network(r)) return;

  settle_failed_values(r);
  if (r.status != 0) {
    edisp(r.out_unit, " ");
    edisp(r.out_unit, "System configuration file scanned - but has problems!");
  } else if (r.trace > 0) {
    edisp(r.out_unit, "System configuration file scanned successfully.");
  }
  // The model's compliance data file reports its own problems; the reading
  // goes on whatever they are.
  int compliance_status = 0;
  if (r.compliance_file_named) NCMREAD(compliance_status);
  // The compliance database feeds only the compliance reports, which no
  // conversion writes: a database its reader could not read whole (its
  // reader has said where) is warned of, and the model is read on.
  if (r.compliance_db_to_read) {
    int database_status = 0;
    SBEMDBRD(database_status);
    if (database_status != 0) {
      USRMSG("Problem scanning the compliance database " + database_file(kSbemDb),
             "Its tables may be incomplete; the model is read on.", "W");
    }
  }
  CurrentFileName.name = std::string(trim(r.file_name));
  if (ConfigurationType.type == kPlantOnly || ConfigurationType.type == kBuildingAndPlant) {
    if (!next_plant_line(r, "Problem reading * PLANT line.") || !plant_from_line(r)) return;
  }
  read_side_files(r);
}

void read_plant_only(ConfigReading& r) {
  // The frame's current line is the first line of the plant part.
  if (plant_from_line(r)) read_side_files(r);
}

}  // namespace building_steps

void INANCHOR(int item, int anchor, std::string_view type, int& found, int& error) {
  if (anchor < 1 || anchor > ModelAnchors.count || anchor > kMaxAnchors) {
    USRMSG("Anchor " + fmt_I(anchor, 2) + " is an unknown anchor.", "and so will not be used.",
           "W");
    error = 1;
    return;
  }
  const std::string name = pad(ModelAnchors.name[anchor], kAnchorNameWidth);
  const std::string own = cut(ModelAnchors.type[anchor], kAnchorTypeWidth);
  const std::string asked = cut(type, kAnchorTypeWidth);
  if (!same_text(own, asked)) {
    USRMSG("Anchor " + name + " type " + own + " does not match requested " + asked,
           "and so will not be used.", "W");
    error = 1;
    return;
  }
  const int members = ModelAnchors.members[anchor];
  if (members <= 0) {
    USRMSG("Anchor " + name + " has zero list.", "and so will not be used.", "W");
    error = 0;
    return;
  }
  found = 0;
  for (int m = 1; m <= members && m <= kMaxAnchorMembers; ++m) {
    if (ModelAnchors.item(anchor, m) == item) {
      found = 1;
      return;
    }
  }
}

}  // namespace halv
