/*
 * Opens a temporal file in either form and leaves the shared stores describing it. TDFOPEN first
 * scans the file as text; a scan that fails or finds no items leads to the binary reader, unless
 * the mode is S or R. As the mode allows, the items of a text file are then tied to the model's
 * entities, the rows are imported into a scratch file, and the model-wide quantities are tied
 * last. Item numbers end up in TemporalSimulationIndices, file names and units in TemporalFiles.
 */
#include "operations/temporal_open.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "common/binary_words.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "operations/temporal_binary.h"
#include "operations/temporal_catalogue.h"
#include "operations/temporal_scratch.h"
#include "operations/temporal_stores.h"
#include "operations/temporal_text.h"

namespace halv {

namespace {

int out() { return TerminalChannels.output; }

// Names of the model and of the file match as whole names.
bool same_name(std::string_view a, std::string_view b) { return trim(a) == trim(b); }

// The items whose tag is the link's identifier, in file order.
template <class Set>
void for_matching_items(int link, Set set) {
  const TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  // Each match is passed on, so where two items share a tag, a callback that stores its argument
  // keeps the later one: matches at items 2 and 5 leave 5.
  for (int i = 1; i <= TemporalFileHeader.nitdf; ++i) {
    if (same_name(d.tag[i], TemporalItemLinks.id[link])) set(i);
  }
}

// A number in free form from columns first..last of the zone field.
bool field_number(std::string_view field, int first, int last, int& value) {
  // Columns count from 1 and include both ends: for "loop_03", columns 6 to 7 give "03" and so 3.
  int failure = 0;
  value = RDINT(columns(field, static_cast<std::size_t>(first), static_cast<std::size_t>(last)),
                failure);
  if (failure == 0) return true;
  USRMSG("Problem associating tdf item with contrl.", " ", "W");
  return false;
}

// Ties the items to the model's entities through the configuration links.
bool associate_entities() {
  TemporalSimulationIndicesType& x = TemporalSimulationIndices;
  const TemporalItemLinksType& links = TemporalItemLinks;
  for (int l = 1; l <= std::min(links.count, kMaxTemporalItems); ++l) {
    const std::string& zone_field = links.zone[l];
    const std::string& type = links.type[l];
    for (int z = 1; z <= ModelSize.zones; ++z) {
      if (!same_name(zone_field, ZoneNames.name[z])) continue;
      // Types are matched by prefix, so text after the key does not prevent a match. A further
      // quantity held per zone needs a row here, a larger array size and an array of this shape in
      // the indices.
      const std::array<std::pair<std::string_view, Array1<int, kMaxZones>*>, 12> zone_fields = {{
          {"CASUALT", &x.casualt},
          {"CASUAL3", &x.casual3},
          {"ELECPWR", &x.elecpwr},
          {"ZIVENT", &x.zivent},
          {"RAIRVL", &x.rairvl},
          {"CTLSTA", &x.ctlsta},
          {"ACTIVITY", &x.activity},
          {"HTCLSETP", &x.htclsetp},
          {"DBTZNOBS", &x.dbtznobs},
          {"ZNRHOBS", &x.znrhobs},
          {"ZNHTOBS", &x.znhtobs},
          {"ZNCLOBS", &x.znclobs},
      }};
      const std::array<std::pair<std::string_view, Array2<int, kMaxZones, kMaxSurfaces>*>, 3>
          surface_fields = {
              {{"BIDIRSET", &x.bidirset}, {"VERTSOL", &x.vertsol}, {"SURTOBS", &x.surtobs}}};
      // Plain pairs, not structured bindings: the lambdas capture the field.
      for (const auto& entry : zone_fields) {
        auto* field = entry.second;
        if (type.starts_with(entry.first)) for_matching_items(l, [&](int i) { (*field)[z] = i; });
      }
      for (const auto& entry : surface_fields) {
        if (!type.starts_with(entry.first)) continue;
        auto* field = entry.second;
        // Surfaces are searched only within the zone already matched, so a surface name used in
        // two zones is tied just in the link's own zone.
        for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
          if (same_name(SurfaceAttributes.name(z, s), links.surface[l])) {
            for_matching_items(l, [&](int i) { (*field)(z, s) = i; });
          }
        }
      }
      if (type.starts_with("CTRLCAP")) for_matching_items(l, [&](int i) { x.ctrlcap[z] = i; });
    }
    // For this type the link's zone field holds the name of a flow node, so the test stands
    // outside the loop over zones.
    if (type.starts_with("NODPRESS")) {
      for (int n = 1; n <= std::min(FlowNetwork.node_count, kMaxFlowNodes); ++n) {
        if (!same_name(FlowNetwork.node_name[n], zone_field)) continue;
        for_matching_items(l, [&](int i) {
          x.nodpress[n] = i;
          x.flow_node_flag = 1;
        });
      }
    }
    if (type.starts_with("PERCTRL")) x.perctrl = l;
    // The zone field can also name a control loop by number. A number outside 1 to
    // kMaxControlLoops is passed over without a message, while one that cannot be read ends the
    // whole association.
    if (zone_field.starts_with("loop_")) {
      int loop = 0;
      if (!field_number(zone_field, 6, 7, loop)) return false;
      if (loop >= 1 && loop <= kMaxControlLoops) {
        if (type.starts_with("SETPTT")) for_matching_items(l, [&](int i) { x.setptt[loop] = i; });
        if (type.starts_with("HTCLSETP"))
          for_matching_items(l, [&](int i) { x.htclsetp[loop] = i; });
        if (type.starts_with("CFCCTL")) for_matching_items(l, [&](int i) { x.cfcctl[loop] = i; });
      }
    }
    if (zone_field.starts_with("plantCom_")) {
      int p = 0;
      if (!field_number(zone_field, 10, 12, p)) return false;
      if (p >= 1 && p <= kMaxPlantComponents && type.starts_with("SUPPLWT")) {
        for_matching_items(l, [&](int i) { x.supplwt[p] = i; });
      }
    }
    // The longer prefix moves the number to columns 13 to 15, so "plantVFRCom_007" gives component
    // 7, where "plantCom_" has it in columns 10 to 12.
    if (zone_field.starts_with("plantVFRCom_")) {
      int p = 0;
      if (!field_number(zone_field, 13, 15, p)) return false;
      if (p >= 1 && p <= kMaxPlantComponents && type.starts_with("PUMPVFR")) {
        for_matching_items(l, [&](int i) { x.pumpvfr[p] = i; });
      }
    }
  }
  return true;
}

// The items that drive the model as a whole, found by their own types.
bool associate_model_wide(int trace) {
  TemporalSimulationIndicesType& x = TemporalSimulationIndices;
  const TemporalItemLinksType& links = TemporalItemLinks;
  const TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  // Cleared first, so that a quantity with no item in this file reads 0 and not an item number
  // kept from an earlier open.
  for (int* f :
       {&x.allclm, &x.skylux, &x.dbtext, &x.windvl, &x.winddr, &x.relhum, &x.difhsl, &x.dirsol,
        &x.glohsl, &x.spare, &x.objrot, &x.skytmp, &x.glovrt, &x.rainind, &x.grndrfl, &x.prcsig}) {
    *f = 0;
  }
  // Keys are compared with the item's type padded to 8 characters, so the blank ending "PRCSIG "
  // requires the type to stop after its six letters.
  const std::array<std::pair<std::string_view, int*>, 15> by_type = {{
      {"ALLCLM", &x.allclm},
      {"DBTEXT", &x.dbtext},
      {"SKYLUX", &x.skylux},
      {"WINDVL", &x.windvl},
      {"WINDDR", &x.winddr},
      {"RELHUM", &x.relhum},
      {"DIFHSL", &x.difhsl},
      {"GLOHSL", &x.glohsl},
      {"DIRSOL", &x.dirsol},
      {"SKYTMP", &x.skytmp},
      {"GLOVRT", &x.glovrt},
      {"OBJROT", &x.objrot},
      {"RAININD", &x.rainind},
      {"GRNDRFL", &x.grndrfl},
      {"PRCSIG ", &x.prcsig},
  }};
  for (int l = 1; l <= std::min(links.count, kMaxTemporalItems); ++l) {
    int item = 0;
    for_matching_items(l, [&](int i) { item = i; });
    // Item numbers start at 1, so 0 means that no tag matched this link. One such link fails the
    // whole step, and scratch_open is cleared along with the release of the unit so that the two
    // agree.
    if (item == 0) {
      USRMSG(pad(links.id[l], kTemporalTagWidth) + " not in temporal file.", " ", "W");
      int st = 0;
      FREEUNIT(TemporalFiles.unit, st);
      TemporalFileState.scratch_open = 0;
      return false;
    }
    const std::string type = pad(d.type[item], kTemporalTypeWidth);
    for (const auto& [key, field] : by_type) {
      if (type.compare(0, key.size(), key) == 0) {
        *field = item;
        break;
      }
    }
    if (trace > 0) {
      edisp(out(), " Tdf item:" + fmt_I(l, 2) + " :" + pad(links.id[l], kTemporalTagWidth) +
                       " of type: " + type + " associated with " + pad(links.zone[l], 15) +
                       " temporal index " + fmt_I(item, 2) + " referenced.");
    }
  }
  if (trace > 0) {
    std::string tags = " Simul tags:";
    for (int v : {x.allclm, x.dbtext, x.windvl, x.winddr, x.relhum, x.difhsl, x.dirsol, x.glohsl,
                  x.glovrt}) {
      tags += fmt_I(v, 2);
    }
    edisp(out(), tags);
    edisp(out(), " ");
  }
  return true;
}

// A binary temporal file: read into the stores and written out as text.
void open_binary(std::string_view file, int trace, int& status) {
  TemporalFilesType& tf = TemporalFiles;
  TemporalFileState.scratch_open = 0;
  int ier = 0;
  FREEUNIT(tf.unit, ier);
  std::string name(trim(file));
  bool exists = false;
  FEXISTS(name, exists);
  if (!exists) {
    USRMSG(" TDF file not found...", "(binary/scratch format)", "-");
    status = 2;
    return;
  }
  TemporalFileHeader.nwpr = kMaxTemporalColumns;
  ier = 0;
  // The record width is not known yet, so the file is opened at the widest one, 140 columns plus
  // one word. Record 1 starts at the beginning of the file whatever the width, so its first words
  // can be read all the same.
  OPENDAF(tf.unit, name, kMaxTemporalColumns + 1, 1, ier);
  if (ier != 0) {
    edisp(out(), "Problem opening " + name);
    status = 1;
    return;
  }
  unsigned char head[16] = {};
  if (read_record(tf.unit, 1, head, sizeof head) != 0) {
    USRMSG(" could not read header record 1", "(test read of record 1 to get width)", "W");
    status = 1;
    return;
  }
  // The fourth 4-byte word holds the column count. It is checked before use because it sets the
  // record length, and the row buffers hold at most 140 columns.
  const int nwpr = word_int(head + 12);
  if (nwpr < 1 || nwpr > kMaxTemporalColumns) {
    USRMSG(" The header of the temporal file holds counts",
           "beyond what its records or the model can hold.", "W");
    FREEUNIT(tf.unit, ier);
    status = 1;
    return;
  }
  TemporalFileHeader.nwpr = nwpr;
  // Later records lie at multiples of the record length, so a narrower file must be opened again:
  // 24 columns need records of 25 words.
  if (nwpr + 1 != kMaxTemporalColumns + 1) {
    FREEUNIT(tf.unit, ier);
    ier = 0;
    OPENDAF(tf.unit, name, nwpr + 1, 3, ier);
    if (ier != 0) {
      edisp(out(), " problem opening " + name);
      status = 1;
      return;
    }
  }
  TemporalFileState.scratch_open = 1;
  tf.database = name;
  int st = 0;
  ERTDF(trace, 0, st);
  if (st != 0) {
    edisp(out(), " Problem in header of " + name);
    status = 1;
    return;
  }
  for (int i = 1; i <= TemporalFileHeader.nitdf; ++i) {
    ERTDF(trace, i, st);
    if (st != 0) edisp(out(), " Problem in an item of " + name);
  }
  edisp(out(), " ");
  USRMSG(" Scanning supplied file...done.", " ", "P");
  USRMSG(" ", " ", "-");
  // "zone.tdf" becomes "zone.tdfa" and "zone.dat" becomes "zone.dat.a". From here tf.file names
  // the text copy, while tf.database keeps the binary file.
  std::string text = name + (name.ends_with(".tdf") ? "a" : ".a");
  text = cut(text, kFileNameWidth);
  tf.file = text;
  USRMSG("Updating the ascii file...", " ", "-");
  TDFWRASC(trace, text, tf.text_unit, 0, st);
  if (st == 0) {
    USRMSG("An ascii version has been created & you should use", text + " with your model.", "W");
  }
  status = 0;
}

}  // namespace

void TDFOPEN(std::string_view file, std::string_view mode, int& status) {
  status = 0;
  const int trace = TemporalFileState.trace;
  TemporalFilesType& tf = TemporalFiles;
  const char letter = mode.empty() ? ' ' : mode[0];
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  const bool whole = lower == 's' || lower == 'r';
  int found = 0;
  int st = 0;
  TDFITEMDEF("ALL", 0, found, st);
  TDFAIMPT(trace, file, tf.text_unit, "c", status);
  int ier = 0;
  FREEUNIT(tf.text_unit, ier);
  // A failed scan and a scan without items both count as a sign of a binary file. The scan's
  // status is cleared before the binary reader runs, so that only the reader's own result is
  // returned.
  if (status != 0 || TemporalFileHeader.nitdf <= 0) {
    if (whole) {
      USRMSG(
          "Expecting ascii temporal file. Use the project manager or the temporal definitions tool",
          "to convert binary temporal file", "W");
      return;
    }
    status = 0;
    open_binary(file, trace, status);
    return;
  }
  tf.file = std::string(trim(file));
  // This test uses the letter as given, not the lower-case one: 'T' skips the association but 't'
  // does not.
  if (letter != 'T' && letter != 'f' && TemporalItemLinks.count > 0 && !associate_entities()) {
    status = 1;
    return;
  }
  // This mode needs only the ties, so it returns before a scratch file is made, and tf.database
  // keeps its former value.
  if (lower == 'p') return;
  std::string scratch;
  if (!make_temporal_scratch(scratch)) {
    status = 1;
    return;
  }
  tf.database = scratch;
  TDFAIMPT(trace, tf.file, tf.text_unit, "i", status);
  USRMSG("Converting temporal data...done.", " ", "P");
  // A failure here sets status to 1, while success leaves the status of the import standing.
  if (whole && !associate_model_wide(trace)) status = 1;
}

}  // namespace halv
