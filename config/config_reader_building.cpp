// The building part of the configuration reader: ground sections, the model
// title, the zone count and the zone blocks that name each zone's files. The
// surface connections, the geometry passes and the rest of the file follow in
// the other config_reader_building_*.cpp files.
#include "config/config_reader_building.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/program_stop.h"
#include "common/run_stores.h"
#include "config/config_reading.h"
#include "model/model_description.h"

namespace halv {

namespace building_steps {

// On false the failure exit has already run, so callers just return and must not call
// config_failure_exit a second time.
bool next_line_or_fail(ConfigReading& r, std::string_view description, int expected_items) {
  if (next_config_line(r, description, expected_items)) return true;
  config_failure_exit(r);
  return false;
}

// Tests the raw line rather than r.tag, because the marker contains a blank. Both spellings are
// exactly eight characters, so whatever follows them is ignored, while "* ground" in small letters
// does not match.
bool ground_section_line(const ConfigReading& r) {
  const std::string start = cut(r.line, 8);
  return start == "* Ground" || start == "* GROUND";
}

// Stores each profile under its 1-based number p. The caller must already have held count to
// kMaxGroundProfiles, since p indexes the stores unchecked here; a count of 0 reads nothing.
void read_ground_profiles(ConfigReading& r, int count, bool humidity) {
  for (int p = 1; p <= count; ++p) {
    std::array<float, kMonthsInYear> values{};
    int st = 0;
    if (humidity) {
      EGETWRA(r.unit, values, kMonthsInYear, 300.0f, 3000.0f, "W", "ground humidity profile", st);
    } else {
      EGETWRA(r.unit, values, kMonthsInYear, -15.0f, 99.0f, "W", "ground temperature profile", st);
    }
    // A failed read is only remembered in r.value_failed. The loop carries on, so one bad profile
    // does not end the reading of the file.
    if (st != 0) r.value_failed = true;
    std::string listing =
        humidity ? " Ground humidity profile Jan-Dec:" : " Ground temperature profile Jan-Dec:";
    for (int m = 1; m <= kMonthsInYear; ++m) {
      // The local array counts months from 0 and the stores count them from 1, hence the shift:
      // January is values[0] and month 1.
      const float v = values[static_cast<std::size_t>(m - 1)];
      if (humidity) {
        GroundProfiles.humidity(p, m) = v;
        listing += fmt_F(v, 6, 0);
      } else {
        GroundProfiles.temperature(p, m) = v;
        listing += fmt_F(v, 7, 2);
      }
    }
    if (r.trace >= 1 && r.trace <= 3) {
      edisp(r.out_unit, " ");
      edisp(r.out_unit, listing);
    }
  }
}

}  // namespace building_steps

namespace {

using namespace building_steps;

// kTagWidth bounds a single word, kRestWidth everything after the tag; zone_option later cuts that
// text to kFileNameWidth.
constexpr int kTagWidth = 20;
constexpr int kRestWidth = 124;

// Needed after check_cfd_file has put the CFD file's name in CurrentFileName: this puts the
// configuration's own name back before its reading goes on.
void record_config_file(const ConfigReading& r) {
  CurrentFileName.name = std::string(trim(r.file_name));
}

// A prefix test: only as many characters as the keyword has are compared, so "*geometry" also
// passes for "*geo". A new keyword that begins with an existing one must therefore be tested
// before the shorter one.
bool tag_is(const ConfigReading& r, std::string_view keyword) {
  return cut(r.tag, keyword.size()) == keyword;
}

bool file_exists(std::string_view name) {
  bool exists = false;
  FEXISTS(name, exists);
  return exists;
}

// The rest of the current line after the tag; false (and the failure exit)
// when the line holds nothing more.
bool take_rest(ConfigReading& r, std::string& rest, std::string_view description) {
  int st = 0;
  int pos = r.pos;  // values after the tag are still taken from r.pos
  EGETRM(r.line, pos, rest, kRestWidth, "W", description, st);
  if (st == 0 && !rest.empty()) return true;
  config_failure_exit(r);
  return false;
}

// ---------------------------------------------------------------------------
// Ground sections.

// Reads one ground section, entered on its "* Ground" line, up to "*end".
bool read_ground_section(ConfigReading& r) {
  // Leaves normally only at "*end". A tag that matches no branch is passed over without a message.
  for (;;) {
    if (!next_line_or_fail(r, "ground data")) return false;
    std::string rest;
    int st = 0;
    if (tag_is(r, "*gtmp")) {
      std::array<float, kMonthsInYear> values{};
      EGETWRA(r.unit, values, kMonthsInYear, -15.0f, 99.0f, "W", "monthly ground temperatures", st);
      if (st != 0) r.value_failed = true;
      for (int m = 1; m <= kMonthsInYear; ++m) {
        GroundProfiles.monthly[m] = values[static_cast<std::size_t>(m - 1)];
      }
      GroundProfiles.monthly_given = 1;
    } else if (tag_is(r, "*cvs") || tag_is(r, "*cnc") || tag_is(r, "*ndc") || tag_is(r, "*taq")) {
      EGETRM(r.line, r.pos, rest, kFileNameWidth, "W", "3D ground file", st);
      // The number 0 to 3 picks both the file name slot and the flag, so the order of this chain,
      // of files[] and of r.ground3d_flags must stay the same.
      const int which = tag_is(r, "*cvs") ? 0 : tag_is(r, "*cnc") ? 1 : tag_is(r, "*ndc") ? 2 : 3;
      std::string* const files[] = {&GroundProfiles.volumes_3d, &GroundProfiles.connections_3d,
                                    &GroundProfiles.coordinates_3d,
                                    &GroundProfiles.temperatures_3d};
      *files[which] = rest;
      r.ground3d_flags[which] = 1;
    } else if (tag_is(r, "*gtp")) {
      EGETRM(r.line, r.pos, rest, kFileNameWidth, "W", "ground topology file", st);
      GroundTopologyFile.file = rest;
    } else if (tag_is(r, "*mgp") || tag_is(r, "*mgh")) {
      // Both tags share this branch, but their order in the file matters: a humidity count is
      // compared with the temperature count, so "*mgp" has to come before a non-zero "*mgh".
      const bool humidity = tag_is(r, "*mgh");
      int count = 0;
      config_int(
          r, count, 1, kMaxGroundProfiles, "F",
          humidity ? "number of ground humidity profiles" : "number of ground temperature profiles",
          st);
      // Tested here again although config_int is given the same limit, because the count goes on
      // to index the profile stores.
      if (count > kMaxGroundProfiles) {
        config_store_full(r, humidity ? "ground humidity profiles" : "ground temperature profiles",
                          kMaxGroundProfiles);
        return false;
      }
      if (count < 0) count = 0;
      if (humidity) {
        // After "*mgp 2", "*mgh 2" is accepted and "*mgh 3" stops the program. "*mgh 0" always
        // passes and simply means no humidity profiles.
        if (count != 0 && count != GroundProfiles.temperature_count) {
          edisp(r.out_unit, "FATAL: Number of ground temperature profiles " +
                                fmt_I(GroundProfiles.temperature_count, 2) + " is not equal ");
          edisp(r.out_unit, "to the number of ground humidity profiles " + fmt_I(count, 2) +
                                "! Programm stopped.");
          stop_program(kFailureStatus);
        }
        GroundProfiles.humidity_count = count;
      } else {
        GroundProfiles.temperature_count = count;
      }
      read_ground_profiles(r, count, humidity);
    } else if (tag_is(r, "*end")) {
      // The 3-D ground model is switched on only when all four files (*cvs, *cnc, *ndc, *taq) have
      // been named; with three of them the names are kept but model_3d is not set here.
      if (r.ground3d_flags[0] == 1 && r.ground3d_flags[1] == 1 && r.ground3d_flags[2] == 1 &&
          r.ground3d_flags[3] == 1) {
        GroundProfiles.model_3d = 1;
      }
      return true;
    }
  }
}

// ---------------------------------------------------------------------------
// The shading scratch file of "*ise".

// The shading scratch file named by a zone is emptied (one blank line) before
// the simulation fills it. Its name is taken relative to the model's folder
// and must stay inside the model's folder tree (the parent of the
// configuration's folder, where "../tmp" lies); an absolute name, a name that
// leaves the tree, a link or anything but a plain file is refused, so reading
// a model never truncates a file outside it.
void reset_scratch_file(const std::string& name) {
  namespace fs = std::filesystem;
  // A refusal is a warning only: the file stays untouched and reading of the configuration
  // continues, as this function returns no status.
  const auto refuse = [&](std::string_view why) {
    USRMSG("Shading scratch file not reset (" + std::string(why) + "):", name, "W");
  };
  const fs::path given(name);
  if (given.is_absolute()) {
    refuse("absolute name");
    return;
  }
  std::string folder(trim(ModelFolder.folder));
  if (folder.empty()) folder = "./";
  // Normalising "/m/cfg/" keeps the trailing slash, which leaves an empty last part; taking the
  // parent path then gives "/m/cfg", so a folder has one form whether or not it was written with a
  // slash.
  const auto normal = [](const fs::path& p) {
    fs::path n = p.lexically_normal();
    return n.has_filename() ? n : n.parent_path();
  };
  const fs::path model_folder = normal(folder);
  // Resolved by text alone: with the model folder "/m/cfg", the name "../tmp/a" becomes
  // "/m/tmp/a". The check below needs this form, since ".." parts would hide where the name really
  // leads.
  const fs::path full = normal(model_folder / given);
  // An empty reason means the name is accepted. Creation of the tmp folder is handed over as a
  // callback, so outside_model_reason decides whether and when it runs.
  const std::string why = outside_model_reason(full.string(), [&] {
    if (make_folders(normal(model_folder / "../tmp").string()) != 0) {
      edisp(TerminalChannels.output, "Could not create the model's tmp folder.");
    }
  });
  if (!why.empty()) {
    refuse(why);
    return;
  }
  // The old file is removed first so that the open below creates a new one; if the removal fails
  // nothing is opened or truncated.
  if (remove_file(full.string()) != 0) return;
  // Made as every file the run opens: no link planted on the way is followed.
  std::string refusal;
  const int fd = open_walked(full.string(), O_WRONLY | O_CREAT | O_TRUNC, 0666, refusal);
  if (!refusal.empty()) edisp(TerminalChannels.output, refusal);
  // The test on fd comes first, so nothing is written to a failed descriptor; a short write counts
  // as a failure too.
  bool written = fd >= 0 && ::write(fd, " \n", 2) == 2;
  // Closing can report a write error that the write itself did not, so a failed close also counts
  // as not written.
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) edisp(TerminalChannels.output, "Could not reset shading scratch file " + name);
}

// ---------------------------------------------------------------------------
// The CFD domain file of "*cfd".

bool check_cfd_file(ConfigReading& r, int zone, const std::string& name) {
  // Returns false only when reading of the configuration must end. The name is stored before the
  // file is looked for, so a missing file leaves the name in place but the zone is not added to
  // the CFD zone list.
  ZoneOptionalFiles.cfd[zone] = name;
  if (!file_exists(name)) {
    USRMSG("DFD file not found:", name, "W");
    return true;
  }
  CurrentFileName.name = name;
  std::string open_name = name;
  int ier = 0;
  OPENSEQ(r.aux_unit, open_name, 1, ier);
  if (ier != 0) {
    config_failure_exit(r);
    return false;
  }
  std::string line;
  int items = 0;
  int st = 0;
  LSTRIPC(r.aux_unit, line, 0, items, 1, "DFD description", st);
  // Stays 0 when the read fails or neither header matches. The two headers are compared over their
  // full lengths, 15 and 7 characters, so trailing text does not matter.
  int version = 0;
  if (st == 0 && cut(line, 15) == "DFS DESCRIPTION") version = 1;
  if (st == 0 && cut(line, 7) == "*DFS V2") version = 2;
  if (version == 0) {
    USRMSG("Referenced file not a DFD description:", name, "W");
  } else {
    st = 0;
    LSTRIPC(r.aux_unit, line, 0, items, 1, "DFD conflation", st);
    int pos = 0;
    std::string word;
    int wst = 0;
    // pos moves past the tag word here, so the EGETWI below takes the number that follows it on
    // the same line, with 0 to 7 as its range.
    if (st == 0) EGETW(line, pos, word, kTagWidth, "-", "conflation tag", wst);
    if (st == 0 && cut(word, 11) == "*conflation") {
      int conflation = 0;
      EGETWI(line, pos, conflation, 0, 7, "F", "conflation type", wst);
      ZoneOptionalFiles.cfd_conflation[zone] = conflation;
    } else {
      USRMSG(version == 1 ? "DFD (ver 1) conflation tag missing in:"
                          : "DFD (ver 2) conflation tag missing in:",
             name, "W");
    }
  }
  // Released before the capacity test so that both exits below leave aux_unit free for the next
  // file the configuration names.
  FREEUNIT(r.aux_unit, ier);
  // Tested before the increment: cfd_zone is filled from slot 1, so a count of kMaxCfdZones means
  // the last slot is taken.
  if (ZoneOptionalFiles.cfd_zone_count >= kMaxCfdZones) {
    record_config_file(r);
    config_store_full(r, "zones with a CFD domain", kMaxCfdZones);
    return false;
  }
  ++ZoneOptionalFiles.cfd_zone_count;
  ZoneOptionalFiles.cfd_zone[ZoneOptionalFiles.cfd_zone_count] = zone;
  record_config_file(r);
  return true;
}

// ---------------------------------------------------------------------------
// Zone blocks.

// The 3-D conduction tags seen in the current zone block.
struct ZoneBlock {
  // 0 means that no "*zon" line has been met yet; real zones start at 1.
  int zone = 0;
  // In the order *cvs, *cnc, *ndc, *3dt. The fourth tag differs from the ground section, which
  // uses "*taq".
  bool seen_3d[4] = {false, false, false, false};
};

// Also leaves the number of items in r.items, from which read_zone_blocks tells whether a "*zon"
// line carries a fluid word.
bool read_zone_line(ConfigReading& r) {
  if (!next_config_line(r, "zone data", 99)) {
    config_failure_exit(r);
    return false;
  }
  return true;
}

// Stores one file-naming zone tag; false when the tag is not one of them.
bool store_zone_file(ConfigReading& r, int zone, const std::string& name) {
  struct FileTag {
    std::string_view tag;
    Array1<std::string, kMaxZones>* names;
    int flag_column;  // 0: none
  };
  // To add a plain file tag, add a row here. A non-zero column also raises that zone's flag; the
  // first three files have none.
  const FileTag tags[] = {
      {"*opr", &ZoneFileNames.operations, 0},
      {"*geo", &ZoneFileNames.geometry, 0},
      {"*con", &ZoneFileNames.constructions, 0},
      {"*obs", &ZoneFileNames.obstructions, kZoneFlagObstructions},
      {"*tmc", &ZoneFileNames.transparent, kZoneFlagTransparent},
      {"*ivf", &ZoneFileNames.view_factors, kZoneFlagViewFactors},
      {"*cgc", &ZoneFileNames.gain_control, kZoneFlagGainControl},
      {"*ihc", &ZoneFileNames.convection, kZoneFlagConvection},
  };
  for (const FileTag& t : tags) {
    if (!tag_is(r, t.tag)) continue;
    (*t.names)[zone] = name;
    if (t.flag_column != 0) ZoneFileFlags.flags(zone, t.flag_column) = 1;
    return true;
  }
  return false;
}

// Warns about a tag this release no longer reads.
bool legacy_zone_tag(const ConfigReading& r) {
  struct Legacy {
    std::string_view tag;
    std::string_view message;
    std::string_view second;
  };
  static constexpr Legacy legacy[] = {
      {"*utl", "Detected a legacy zone utility file.", "This is no longer supported. Skipping."},
      {"*ibc", "Detected a default window bind control descr.",
       "This is no longer supported. Skipping."},
      {"*iaf", "Detected ascii time step air flows.",
       "No longer supported (use temporal). Skipping."},
      {"*icg", "Detected ascii time step casual gains.",
       "No longer supported (use temporal). Skipping."},
  };
  // True means the tag is dealt with, which keeps zone_option from also reporting it as unknown.
  // Nothing is stored for it.
  for (const Legacy& l : legacy) {
    if (!tag_is(r, l.tag)) continue;
    USRMSG(l.message, l.second, "W");
    return true;
  }
  return false;
}

// The remaining tags of a zone block.
bool zone_option(ConfigReading& r, ZoneBlock& block, const std::string& rest) {
  // Tries the table of file tags first, then the legacy tags, then the ones that need more than a
  // stored name. Only check_cfd_file can make this return false; an unknown tag gets a warning and
  // reading goes on.
  const int zone = block.zone;
  const std::string name = cut(rest, kFileNameWidth);
  // The text after this tag is not used, yet it must be there, because take_rest has already
  // refused a line with nothing after its tag.
  if (tag_is(r, "*pausecas")) {
    ZonePausecasFlags.flag[zone] = 1;
  } else if (store_zone_file(r, zone, name) || legacy_zone_tag(r)) {
  } else if (tag_is(r, "*cfc")) {
    ZoneFileNames.cfc[zone] = name;
    ZoneFileNames.cfc_flag[zone] = 1;
  } else if (tag_is(r, "*ise") || tag_is(r, "*isi")) {
    ZoneFileNames.shading[zone] = name;
    ZoneFileFlags.flags(zone, kZoneFlagShading) = 1;
    // The shading mode is one setting for the whole model, so the last "*ise" or "*isi" line read
    // decides it for every zone. Only "*ise" empties the named file; a file named by "*isi" is
    // left as it is.
    if (tag_is(r, "*ise")) {
      SimulationOptions.shading_mode = kEmbeddedShading;
      reset_scratch_file(name);
    } else {
      SimulationOptions.shading_mode = kPreconstructedShading;
    }
  } else if (tag_is(r, "*cfd")) {
    return check_cfd_file(r, zone, name);
  } else if (tag_is(r, "*cvs")) {
    // This and the next three tags only note the name and that it was seen; whether the zone gets
    // 3-D conduction is settled at "*zend".
    ZoneOptionalFiles.volumes_3d[zone] = name;
    block.seen_3d[0] = true;
  } else if (tag_is(r, "*cnc")) {
    ZoneOptionalFiles.connections_3d[zone] = name;
    block.seen_3d[1] = true;
  } else if (tag_is(r, "*ndc")) {
    ZoneOptionalFiles.coordinates_3d[zone] = name;
    block.seen_3d[2] = true;
  } else if (tag_is(r, "*3dt")) {
    ZoneOptionalFiles.temperatures_3d[zone] = name;
    block.seen_3d[3] = true;
  } else if (tag_is(r, "*mst")) {
    // The name and flag belong to the zone, while moisture_model is raised for the model as soon
    // as one zone has such a file.
    ZoneOptionalFiles.moisture_file[zone] = name;
    ZoneOptionalFiles.moisture[zone] = 1;
    ZoneOptionalFiles.moisture_model = 1;
  } else if (tag_is(r, "*shz")) {
    ZoneOptionalFiles.shocc_file[zone] = name;
    // The name is kept either way, but the zone's flag is raised only when the file exists; a
    // missing file brings a message, not a failure.
    if (file_exists(name)) {
      ZoneOptionalFiles.shocc[zone] = 1;
    } else {
      edisp(r.out_unit, "SHOCC zone file " + name + " not found!");
    }
  } else if (tag_is(r, "*bsm")) {
    ZoneOptionalFiles.basesimp_file[zone] = name;
    ZoneOptionalFiles.basesimp[zone] = file_exists(name) ? 1 : 0;
    if (ZoneOptionalFiles.basesimp[zone] == 0) {
      edisp(r.out_unit, "BASESIMP file " + name + " not found!");
    }
  } else if (tag_is(r, "*csm")) {
    // Zero marks that no structured zone has been chosen yet. The first one is kept and later ones
    // are ignored with a warning.
    if (ZoneOptionalFiles.structured_mesh_zone == 0) {
      ZoneOptionalFiles.structured_mesh_zone = zone;
      ZoneOptionalFiles.structured_mesh_file = name;
    } else {
      USRMSG("Multiple structured zones!", "Only the 1st structured zone considered.", "W");
    }
  } else {
    USRMSG("Unknown configuration file tag:", cut(r.tag, kTagWidth), "W");
  }
  return true;
}

// Reads the zone blocks up to the connections line, which it leaves in
// r.line. Returns false when reading has ended.
bool read_zone_blocks(ConfigReading& r) {
  // Zones are numbered by the order of their "*zon" lines, through counter. The index written on
  // the line is only stored as a flag column and does not choose the slot.
  ZoneBlock block;
  int counter = 0;
  for (;;) {
    if (!read_zone_line(r)) return false;
    // Must be tested before take_rest, which would treat a bare "*zend" as a failure because
    // nothing follows the tag.
    if (cut(r.tag, 5) == "*zend") {
      if (block.zone == 0) {
        config_failure_exit(r);
        return false;
      }
      const bool all_3d =
          block.seen_3d[0] && block.seen_3d[1] && block.seen_3d[2] && block.seen_3d[3];
      ZoneOptionalFiles.conduction_3d[block.zone] = all_3d ? 1 : 0;
      // With two zones declared, the first "*zend" goes on to the next block and the second runs
      // the listing pass and fetches the connections line that read_connections expects.
      if (counter == ModelSize.zones) {
        zone_listing_pass(r);
        return next_line_or_fail(r, "connections data");
      }
      continue;
    }
    std::string rest;
    if (!take_rest(r, rest, "zone data")) return false;
    // The way out when no closing "*zend" reached the declared count, as with zero zones.
    // take_rest worked on a copy of the position, so r.line and r.pos are still as the line reader
    // left them.
    if (tag_is(r, "*cnn")) return true;
    if (tag_is(r, "*zon")) {
      // Checked before counter grows, because the new number indexes the per-zone stores straight
      // away.
      if (counter >= kMaxZones) {
        config_store_full(r, "zones", kMaxZones);
        return false;
      }
      // A fresh block clears the four 3-D marks; otherwise files named by the previous zone would
      // count towards this one.
      block = ZoneBlock{};
      block.zone = ++counter;
      int index = 0;
      int st = 0;
      config_int(r, index, 1, 100, "W", "zone index", st);
      if (st != 0) {
        config_failure_exit(r);
        return false;
      }
      ZoneFileFlags.flags(block.zone, kZoneFlagIndex) = index;
      std::string word;
      // The three items are tag, index and fluid: for "*zon 1 water" config_int takes the 1 and
      // this takes "water". With two items the zone is not a water zone.
      if (r.items > 2) EGETW(r.line, r.pos, word, kTagWidth, "-", "zone fluid", st);
      const std::string fluid = cut(word, 5);
      // Only these two spellings count; "WATER" is stored as 0 like other words.
      const bool water = r.items > 2 && (fluid == "water" || fluid == "Water");
      SimulationOptions.fluid[block.zone] = water ? 1 : 0;
      if (water) {
        SimulationOptions.water_value_1[block.zone] = 0.0f;
        SimulationOptions.water_value_2[block.zone] = 0.0f;
      }
      continue;
    }
    // Every other tag belongs to a zone: a block must have begun.
    if (block.zone == 0) {
      config_failure_exit(r);
      return false;
    }
    if (!zone_option(r, block, rest)) return false;
  }
}

// The zone count line (already in r.line). Returns false when reading ends.
bool read_zone_count(ConfigReading& r) {
  // This line has no tag: the count is its first word, which the line reader has already taken as
  // r.tag, so reading starts again from the beginning of the line.
  r.pos = 0;
  int zones = 0;
  int st = 0;
  config_int(r, zones, 0, kMaxZones, "W", "number of zones", st);
  if (st != 0) {
    config_failure_exit(r);
    return false;
  }
  // Ends with its own status 3 instead of the general failure exit, after telling the user both
  // numbers.
  if (zones > kMaxZones) {
    edisp(r.out_unit, "Model complexity " + fmt_I(zones, 3) + " zones is GREATER THAN " +
                          fmt_I(kMaxZones, 3) + "!");
    edisp(r.out_unit, "Either re-compile or simplify model.");
    r.status = 3;
    return false;
  }
  if (zones < 0) zones = 0;
  // read_zone_blocks compares its block counter with this value to know which "*zend" is the last.
  ModelSize.zones = zones;
  if (r.trace >= 1 && r.trace <= 3) {
    edisp(r.out_unit, " The model title is " + std::string(trim_right(ModelTitle.title)));
    edisp(r.out_unit, " ");
    if (zones > 10) edisp(r.out_unit, " Please wait.");
    edisp(r.out_unit, " It is composed of " + fmt_I(zones, 2) +
                          " thermal zones which are described in the following files:");
    edisp(r.out_unit, " ");
  }
  return true;
}

// The spaced forms need ten characters and "*building" nine, hence two cuts. Other capitalisations
// are taken as the title itself.
bool building_title_line(const ConfigReading& r) {
  const std::string ten = cut(r.line, 10);
  return ten == "* Building" || ten == "* BUILDING" || cut(r.line, 9) == "*building";
}

}  // namespace

// Expects the first line of the part already in r.line. Each step leaves the line the next one
// needs there, so the order is fixed; a step returning false has already dealt with its failure or
// ending, and this function just returns.
void read_building_part(ConfigReading& r) {
  if (ConfigurationType.type == kPlantOnly) {
    read_plant_only(r);
    return;
  }
  // Any number of ground sections may come first, including none. After each "*end" the next line
  // has to be fetched before it can be tested.
  while (ground_section_line(r)) {
    if (!read_ground_section(r)) return;
    if (!next_line_or_fail(r, "building data")) return;
  }
  // The heading is optional: if present, the title is on the line after it; if absent, the current
  // line is the title.
  if (building_title_line(r) && !next_line_or_fail(r, "model title")) return;
  ModelTitle.title = std::string(trim_right(cut(r.line, kTitleWidth)));
  r.title_seen = true;

  // Registration needs nothing beyond the title, so the unit is released here and the zone count
  // and all that follows stay unread.
  if (ConfigurationType.type == kRegistrationOnly) {
    int ier = 0;
    FREEUNIT(r.unit, ier);
    return;
  }
  apply_optional_database_defaults(r);

  if (!next_line_or_fail(r, "number of zones")) return;
  if (!read_zone_count(r)) return;
  if (!read_zone_blocks(r)) return;
  if (!read_connections(r)) return;
  // Runs only once the zone files and the connections have been read successfully, and before the
  // rest of the file is taken up.
  geometry_pass(r);
  read_after_geometry(r);
}

}  // namespace halv
