#include "config/config_writer.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "common/comment_lines.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "config/config_writer_lines.h"
#include "config/connections_file.h"
#include "constructions/hooks.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_text.h"
#include "dialogue/help_texts.h"
#include "model/model_description.h"

namespace halv {

namespace config_writer {

void ConfigLines::put(std::string_view line, Failure failure) {
  if (failed_ || discard_) return;
  const int status = write_line(unit_, line);
  if (status == 0) return;
  failed_ = true;
  const bool permission = is_permission_status(status);
  switch (failure) {
    case Failure::Data:
      USRMSG(" ", "Problem writing data!", "W");
      break;
    case Failure::Name:
      USRMSG(" ",
             permission ? "Not permitted to write configuration file."
                        : "Problem writing configuration name",
             "W");
      break;
    case Failure::Bioptics:
      if (permission) {
        USRMSG("Not permitted to write bi-directional optics", "list to configuration file.", "W");
      } else {
        USRMSG("Problem writing bi-directional optics list", "to configuration file.", "W");
      }
      break;
  }
}

void ConfigLines::close() {
  if (discard_) return;
  if (!failed_ && flush_unit(unit_) != 0) {
    failed_ = true;
    USRMSG(" ", "Problem writing data!", "W");
  }
  int ier = 0;
  CLOSESEQREPLACE(unit_, !failed_, ier);
  if (ier != 0) failed_ = true;
}

void ConfigLines::commented(int column, std::string_view data, std::string_view comment,
                            Failure failure) {
  if (drops_lines()) return;  // the line would be dropped: not even laid out
  std::string line;
  CMTLINE(column, data, comment, line);
  put(trim_right(line), failure);
}

namespace {

bool configuration_file_held = false;
const StoreReset reset_held{[] { configuration_file_held = false; }};

// Calls list(first, text, length, next) from item 1 on until every item is
// placed; each piece becomes one line after one blank. An empty list still
// gives one line holding one blank.
template <class List>
std::vector<std::string> packed_lines(int count, List list) {
  std::vector<std::string> lines;
  int first = 1;
  do {
    std::string text;
    int length = 0;
    int next = 0;
    list(first, text, length, next);
    lines.push_back(" " + text.substr(0, static_cast<std::size_t>(length)));
    if (next <= 0) break;  // all placed (or not even one item fits)
    first = next + 1;
  } while (first <= count);
  return lines;
}

// The integer list packed last with its lines: the calendar's list of 365
// day types is packed at every save of the configuration, mostly unchanged.
struct PackedIntegers {
  std::vector<int> items;
  char delimiter = ' ';
  int width = 0;
  std::vector<std::string> lines;
  bool made_from(std::span<const int> list, char d, int w) const {
    return !lines.empty() && d == delimiter && w == width && std::ranges::equal(list, items);
  }
};

}  // namespace

void ConfigLines::packed(std::span<const int> items, char delimiter, int width, Failure failure) {
  if (drops_lines()) return;
  static PackedIntegers last;
  if (!last.made_from(items, delimiter, width)) {
    const int count = static_cast<int>(items.size());
    last.lines = packed_lines(count, [&](int first, std::string& text, int& length, int& next) {
      ILIST(first, count, items, delimiter, text, width, length, next);
    });
    last.items.assign(items.begin(), items.end());
    last.delimiter = delimiter;
    last.width = width;
  }
  for (const std::string& line : last.lines) put(line, failure);
}

void ConfigLines::packed(std::span<const std::string> items, char delimiter, int width,
                         Failure failure) {
  if (drops_lines()) return;
  const int count = static_cast<int>(items.size());
  const std::vector<std::string> lines =
      packed_lines(count, [&](int first, std::string& text, int& length, int& next) {
        SLIST32(first, count, items, delimiter, text, width, length, next);
      });
  for (const std::string& line : lines) put(line, failure);
}

bool name_set(std::string_view name) { return !is_blank(name) && cut(name, 7) != "UNKNOWN"; }

bool starts_filled(std::string_view name) { return !is_blank(columns(name, 1, 2)); }

bool not_unkn(std::string_view name) { return cut(name, 4) != "UNKN"; }

std::string keyword_name(std::string_view keyword, std::string_view name) {
  return std::string(keyword) + std::string(trim_right(name));
}

std::string keyword_integers(std::string_view keyword, std::initializer_list<int> values,
                             int width) {
  std::string line(keyword);
  for (const int v : values) append_whole_I(line, v, width);
  return line;
}

std::string keyword_reals(std::string_view keyword, std::initializer_list<float> values,
                          FixedField field) {
  std::string line(keyword);
  for (const float v : values) append_whole_F(line, v, field);
  return line;
}

}  // namespace config_writer

namespace {

using namespace config_writer;

inline constexpr int kFileOpenToReplace = 3;

std::string connections_default_name() {
  return cut(std::string(trim_right(ModelConfigFile.root)) + ".cnn", kFileNameWidth);
}

// Asks for the connections file name until the answer is neither blank nor
// unset; the current value offered is the root name + ".cnn".
void ask_connections_name(std::string_view deflt, int help_lines) {
  std::string answer;
  do {
    answer = connections_default_name();
    int ier = 0;
    EASKS(answer, "Connections file name?", " ", kFileNameWidth, deflt, "system connx file name",
          ier, help_lines);
  } while (is_blank(answer) || !not_unkn(answer));
  SurfaceConnections.file = cut(answer, kFileNameWidth);
}

// The root name of a configuration file name: the name without ".cfg".
std::string root_of(std::string_view file) {
  const std::string_view name = trim_right(file);
  if (name.size() >= 5 && name.substr(name.size() - 4) == ".cfg") {
    return cut(name.substr(0, name.size() - 4), kRootNameWidth);
  }
  return cut(name, kRootNameWidth);
}

bool plant_given() {
  return not_unkn(PlantNetworkFile.file) && starts_filled(PlantNetworkFile.file);
}

// A model read from an old-format file is saved in the latest format or not
// at all. Returns false when the user cancels.
bool settle_old_format(int help_lines) {
  int pick = 0;
  CHOOSE2("Configuration file loaded was in old format.", "Save in:", "latest format", "cancel",
          pick, help_lines);
  if (pick == 2) {
    edisp(TerminalChannels.output, "System configuration file not updated.");
    return false;
  }
  if (pick == 1) {
    ConfigVersion.version = 4;
    ConfigVersion.upgraded = 1;
    ModelConfigFile.root = root_of(ModelConfigFile.name);
    if (ModelSize.connections >= 2) {
      ask_connections_name(connections_default_name(), help_lines);
    } else if (ModelSize.connections == 0 && ConfigurationType.type > 0) {
      SurfaceConnections.file = connections_default_name();
    }
  }
  return true;
}

void settle_connections_name(std::string_view action, int help_lines) {
  if (ModelSize.connections >= 2 && action == "-" && !not_unkn(SurfaceConnections.file)) {
    ask_connections_name(connections_default_name(), help_lines);
  } else if (ModelSize.connections == 0 && ConfigurationType.type > 0) {
    SurfaceConnections.file = connections_default_name();
  }
}

// A model with zones is a building model, with a plant a building and plant
// model; a single zone whose geometry file is a dummy stays a registration.
void settle_configuration_type(std::string_view action, int help_lines) {
  int& type = ConfigurationType.type;
  if (type == kRegistrationOnly && ModelSize.zones == 1) {
    if (cut(ZoneFileNames.geometry[1], 4) == "dumm") return;
    type = kBuildingOnly;
    SurfaceConnections.file = connections_default_name();
    if (action == "-") ask_connections_name("model.cnn", help_lines);
    if (plant_given()) type = kBuildingAndPlant;
  } else if (type == kRegistrationOnly && ModelSize.zones >= 2) {
    type = plant_given() ? kBuildingAndPlant : kBuildingOnly;
  } else if (type == kBuildingOnly && plant_given()) {
    type = kBuildingAndPlant;
  }
}

}  // namespace

void EMKCFG(std::string_view action, int& status) {
  WriteContext context;
  context.connections_unit = BaseFileUnit.unit + 1;
  status = 0;
  const int unit = ModelConfigFile.unit;
  std::string name = ModelConfigFile.name;
  int ier = 0;
  // Written beside the old configuration, which it replaces only whole.
  const bool held = configuration_file_held;
  if (!held) OPENSEQREPLACE(unit, name, kFileOpenToReplace, ier);
  if (ier != 0) {
    status = 1;
    return;
  }

  int help_lines = 0;
  gethelptext("emkcfg", "cfg_version_reminder", help_lines);
  int unix_build = 0;
  ONUNIX(unix_build);
  context.separator = unix_build == 1 ? "/" : "\\";

  if (ConfigVersion.version < 4) {
    if (!settle_old_format(help_lines)) {
      // Nothing written: the configuration stays as it was.
      if (!held) abandon_unit(unit);
      status = 1;
      return;
    }
  } else {
    settle_connections_name(action, help_lines);
  }
  settle_configuration_type(action, help_lines);
  settle_assessment_year();

  // Held, the file's lines are still composed for what composing them
  // settles in the stores (the connections' index among them).
  ConfigLines out(unit, held);
  write_header_to_databases(out);
  if (out.ok()) write_options_to_seasons(out);
  if (out.ok()) write_assessment_to_ground(out, context);
  if (out.ok()) write_building_to_end(out, context);
  out.close();

  if (ModelSize.connections >= 1) write_connections_file(context.connections_unit, status);
  if (!out.ok() && status == 0) status = 1;
}

void hold_configuration_file(bool hold) { configuration_file_held = hold; }

}  // namespace halv
