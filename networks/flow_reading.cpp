/*
 * Supplies the steps of reading a flow network that work on one item, one record or the whole set
 * of stores. The FileReader getters take items from the current line, remember the last word for
 * error reports and collect failed conversions in one flag, which a caller tests after a group of
 * reads. After the records are in, resolve_temperatures() must run before node_finding(), which
 * relies on the references it sets. The finding functions return the first problem as text, or an
 * empty string when there is none. The preference lines are read and written here too.
 */
#include "networks/flow_reading.h"

#include "common/array_getters.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "networks/flow_components.h"

namespace halv::flow_reading {

namespace {

constexpr int kWordWidth = 20;

int out() { return TerminalChannels.output; }

}  // namespace

void error_report(std::string_view title, const ReadPlace& place) {
  edisp(out(), title);
  edisp(out(), " in node:" + fmt_I(place.node, 3) + " component:" + fmt_I(place.component, 3) +
                   " and connection:" + fmt_I(place.connection, 3));
  edisp(out(), " from: " + pad(place.word, kWordWidth));
  edisp(out(), place.line);
}

std::string FileReader::word(int width, std::string_view description, int& st) {
  std::string w;
  EGETW(place_.line, pos_, w, width, "W", description, st);
  place_.word = w;
  return w;
}

int FileReader::real(float& value, float minimum, float maximum, std::string_view act,
                     std::string_view description) {
  int st = 0;
  EGETWR(place_.line, pos_, value, minimum, maximum, act, description, st);
  // Status 2 stands for a value that is no number. The flag is kept through later successful
  // reads, so a caller can read several values and ask once. Other statuses are left to the caller
  // through the return value.
  if (st == 2) unconverted_ = true;
  return st;
}

int FileReader::integer(int& value, int minimum, int maximum, std::string_view act,
                        std::string_view description) {
  int st = 0;
  EGETWI(place_.line, pos_, value, minimum, maximum, act, description, st);
  if (st == 2) unconverted_ = true;
  return st;
}

int FileReader::conversion_error() {
  USRMSG(conversion_, trim_right(place_.line), "W");
  return 1;
}

// Returns 1 so that a caller can report and leave with "return fail()".
int FileReader::fail() {
  error_report(title_, place_);
  return 1;
}

int FileReader::fail(std::string_view finding) {
  edisp(out(), finding);
  return fail();
}

bool FileReader::node_of(int& node, std::string_view label) {
  int st = 0;
  MFNODIDX(word(kNameWidth, label, st), node, 1, label);
  if (node != 0) return true;
  fail();
  return false;
}

bool FileReader::height_of(float& height, std::string_view failure) {
  int st = 0;
  EGETWR(place_.line, pos_, height, -100.0f, 100.0f, "W", "linkage height", st);
  if (st == 0) return true;
  fail(failure);
  return false;
}

bool FileReader::data_items(int c, std::string_view file) {
  FlowNetworkType& f = FlowNetwork;
  const int items = f.component_item_count[c];
  // Tested before the read so that a count from the file cannot run past the component's row.
  if (items > kMaxFlowComponentItems) {
    network_store_full(file, "data items of a flow component", kMaxFlowComponentItems);
    return false;
  }
  int st = 0;
  if (items >= 1) {
    EGETWRA(unit_, f.component_data.row(c), items, 0.0f, 0.0f, "-", "component data", st);
    if (st != 0) unconverted_ = true;
    return true;
  }
  std::string line;
  int line_items = 0;
  // With no items the file may or may not hold an empty data line. One line is read to find out:
  // if it has items it belongs to the next record and the unit is stepped back, otherwise it is
  // used up.
  LSTRIPC(unit_, line, 99, line_items, 0, "component data", st);
  if (st == 0 && line_items != 0) backspace_unit(unit_);
  return true;
}

bool FileReader::type_checked(int c) {
  const int code = FlowNetwork.component_type[c];
  if (!is_catalogue_code(code)) {
    edisp(out(), " Invalid component type!");
    // Code 450 gets the message as well but goes on to MFCMPCHK, while other codes outside the
    // catalogue end the check.
    if (code != 450) return false;
  }
  int ier = 0;
  MFCMPCHK(c, ier);
  return true;
}

bool resolve_temperatures(const TemperatureTexts& texts, int& failed_node) {
  FlowNetworkType& f = FlowNetwork;
  for (int n = 1; n <= f.node_count; ++n) {
    int reference = 0;
    // The name lookup comes before the number. If a node is called "20", the text "20" refers to
    // that node and is not read as 20 degrees.
    MFNODIDX(texts[n], reference, 0, "");
    f.node_reference[n] = reference;
    if (reference != 0) continue;
    int failure = 0;
    const float t = RDREAL(texts[n], failure);
    if (failure != 0) {
      failed_node = n;
      return false;
    }
    f.node_temperature[n] = t;
  }
  return true;
}

std::string node_finding(bool duplicates, std::string_view linked_message, int& node) {
  const FlowNetworkType& f = FlowNetwork;
  for (int n = 1; n <= f.node_count; ++n) {
    node = n;
    if (duplicates) {
      for (int m = 1; m < n; ++m) {
        if (same_text(f.node_name[m], f.node_name[n])) {
          return " duplicate names" + pad(f.node_name[m], kNameWidth) +
                 pad(f.node_name[n], kNameWidth);
        }
      }
    }
    if (f.node_type[n] == 3 && f.node_fluid[n] != 1) return " Cannot have water at this node!";
    const int reference = f.node_reference[n];
    if (reference < 0 || reference > f.node_count) return std::string(linked_message);
    const float t = f.node_temperature[n];
    // Only a node without a reference is tested, because resolve_temperatures() sets no
    // temperature for one that follows another node.
    if (reference == 0 && (t < -100.0f || t > 1000.0f)) return " Node temperature out of range!";
    const float azimuth = f.node_data2[n];
    if (f.node_type[n] == 3 && (azimuth < 0.0f || azimuth > 360.0f)) {
      return " Orientation out of range!";
    }
  }
  return {};
}

std::string connection_finding(int& connection) {
  const FlowNetworkType& f = FlowNetwork;
  for (int c = 1; c <= f.connection_count; ++c) {
    connection = c;
    const int plus = f.connection_plus_node[c];
    const int minus = f.connection_minus_node[c];
    const int component = f.connection_component[c];
    // The order matters: both node indexes are proved in range before their fluids are compared,
    // and the component index before its data is read.
    if (plus == minus) return " Connection cannot be to same node!";
    if (plus < 1 || plus > f.node_count) return " First node in connection not known!";
    if (minus < 1 || minus > f.node_count) return " 2nd node in connection not known!";
    if (f.node_fluid[plus] != f.node_fluid[minus]) return " Cannot mix fluid types!";
    if (component < 1 || component > f.component_count) return " Linking component unknown type!";
    // The first data item of a component is its fluid, stored as a float, so 1.0 becomes 1 for the
    // comparison with the node.
    if (f.node_fluid[plus] != static_cast<int>(f.component_data(component, 1))) {
      return " Linking component different fluid!";
    }
  }
  return {};
}

bool read_preference_lines(int unit, std::string& line) {
  FlowSolverPreferencesType& p = FlowSolverPreferences;
  bool converted = true;
  for (;;) {
    int items = 0;
    int st = 0;
    STRIPC(unit, line, 99, items, 0, "solver preferences", st);
    // An empty line ends the preferences just as the end of the file does, and both count as
    // success.
    if (st != 0 || items == 0) return true;
    int pos = 0;
    std::string tag;
    EGETW(line, pos, tag, kWordWidth, "-", "preference tag", st);
    const std::string key = pad(tag, 7);
    // A value that is missing leaves the setting as it was; one that is no
    // number ends the read as a failure.
    const auto value = [&](int current) {
      int v = current;
      int vs = 0;
      EGETWI(line, pos, v, 0, 0, "-", "preference value", vs);
      if (vs == 2) converted = false;
      return v;
    };
    if (key == "*IPSMOD") {
      p.ipsmod = value(p.ipsmod);
      // A 0 is replaced by the default and does not mark the preferences as given: "*IPSMOD 0"
      // stores 1 and leaves preferences_given alone. "*MSLVTP" works alike with 2, whereas the
      // other two tags set the mark whatever their value.
      if (p.ipsmod == 0) {
        p.ipsmod = 1;
      } else {
        p.preferences_given = 1;
      }
    } else if (key == "*MFBSNC") {
      p.mfbsnc = value(p.mfbsnc);
      p.preferences_given = 1;
    } else if (key == "*MSLVTP") {
      p.mslvtp = value(p.mslvtp);
      if (p.mslvtp == 0) {
        p.mslvtp = 2;
      } else {
        p.preferences_given = 1;
      }
    } else if (key == "*MFTRAC") {
      p.mftrac = value(p.mftrac);
      p.preferences_given = 1;
    }
    // Set again for each line read, whatever its tag. A file without preference lines leaves the
    // iterations and constants as they were.
    p.solver_iterations = 100;
    p.solver_constants[1] = 0.01f;
    p.solver_constants[2] = 0.0005f;
    p.solver_constants[3] = 50.0f;
    p.solver_constants[4] = -0.5f;
    if (!converted) return false;
  }
}

void write_preference_lines(NetworkLines& lines) {
  FlowSolverPreferencesType& p = FlowSolverPreferences;
  if (p.preferences_given == 0) return;
  // One given preference causes the four lines to be written, so settings still at 0 get their
  // defaults here, in the store as well as in the file.
  if (p.ipsmod == 0) p.ipsmod = 1;
  if (p.mslvtp == 0) p.mslvtp = 2;
  const auto put = [&lines](std::string line, int value, std::string_view comment) {
    append_whole_I(line, value, 2);
    lines.put(line + std::string(comment));
  };
  put("*IPSMOD", p.ipsmod, "  # stack calc");
  put("*MFBSNC", p.mfbsnc, "  # timing");
  put("*MSLVTP", p.mslvtp, "  # flow solution");
  put("*MFTRAC", p.mftrac, "  # trace level");
}

std::string free_form_data(int c) {
  std::string text;
  // The second bound keeps the index within the row even if the stored count is larger.
  for (int k = 1; k <= FlowNetwork.component_item_count[c] && k <= kMaxFlowComponentItems; ++k) {
    text += ff(FlowNetwork.component_data(c, k));
  }
  return text;
}

}  // namespace halv::flow_reading
