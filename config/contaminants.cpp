#include "config/contaminants.h"

#include <string>
#include <string_view>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/model_limits.h"
#include "common/run_stores.h"
#include "model/contaminant_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"

namespace halv {

namespace {

constexpr int kNameWidth = 12;
constexpr int kUnitOffset = 72;  // the contaminants file is read on the base unit + 72

constexpr const char* kReadError = " error reading contaminant file";

// A failed read: the warning to show. Reading ends at the first one.
struct Failure {
  const char* warning;
};

// The range of a source/sink value and whether leaving it fails the read.
struct ValueRange {
  float minimum;
  float maximum;
  bool fails;
};

constexpr ValueRange W(float minimum, float maximum) { return {minimum, maximum, false}; }
constexpr ValueRange F(float minimum, float maximum) { return {minimum, maximum, true}; }

// The values of a source/sink model, by type; a type-6 model whose first
// value is below 0 has no further values.
struct SourceSinkForm {
  int count;
  ValueRange value[kSourceSinkValues];
};
const SourceSinkForm kSourceSinkForms[] = {
    {0, {}},
    {1, {W(0, 1)}},
    {2, {W(0, 1), W(0, 1)}},
    {5, {W(0, 1), W(0, 10), W(1, 31), W(1, 12), W(0, 24)}},
    {6, {W(0, 1), W(1, 2), W(0, 100), W(0, 20), W(0, 10), W(0, 1)}},
    {7, {W(0, 1), F(1, 31), F(1, 12), F(0, 24), F(1, 31), F(1, 12), F(0, 24)}},
    {9,
     {F(-2, 6), F(1, 31), F(1, 12), F(0, 24), F(1, 31), F(1, 12), F(0, 24), W(1, 20), W(50, 1000)}},
};
constexpr int kMaxSourceSinkType = 6;

// The flow network's internal nodes (types 0 and 1), which sections 4 and 7
// give one line each.
int internal_nodes() {
  int count = 0;
  for (int n = 1; n <= FlowNetwork.node_count; ++n) {
    if (FlowNetwork.node_type[n] == 0 || FlowNetwork.node_type[n] == 1) ++count;
  }
  return count;
}

bool section_header(std::string_view line, int section) {
  return line.starts_with("SECTION_" + std::to_string(section));
}

// Reads the file line by line and takes its values one after another,
// recording the first failure.
class Reader {
 public:
  explicit Reader(int unit) : unit_(unit) {}

  // The next data line; false (with the failure recorded) when none can be
  // read.
  bool next_line(std::string_view description) {
    int items = 0;
    int status = 0;
    STRIPC(unit_, line_, 0, items, 1, description, status);
    pos_ = 0;
    if (status != 0) fail(kReadError);
    return status == 0;
  }
  // The next line, which must be the header of section; warning otherwise.
  bool header(int section, const char* warning) {
    if (!next_line(" ")) return false;
    if (!section_header(line_, section)) return fail(warning);
    return true;
  }
  bool word(std::string& value, std::string_view description = " ") {
    int status = 0;
    EGETW(line_, pos_, value, kNameWidth, "F", description, status);
    return status == 0 || fail(kReadError);
  }
  bool integer(int& value, int minimum, int maximum, std::string_view description = " ") {
    int status = 0;
    EGETWI(line_, pos_, value, minimum, maximum, "F", description, status);
    return status == 0 || fail(kReadError);
  }
  bool real(float& value, float minimum, float maximum, std::string_view act,
            std::string_view description = " ") {
    int status = 0;
    EGETWR(line_, pos_, value, minimum, maximum, act, description, status);
    return status == 0 || fail(kReadError);
  }
  // Values whose success is not checked: a missing one gives the getter's
  // own message and keeps the value read before it.
  void unchecked_word(std::string& value) {
    int status = 0;
    EGETW(line_, pos_, value, kNameWidth, "F", " ", status);
  }
  void unchecked_integer(int& value, int minimum, int maximum) {
    int status = 0;
    EGETWI(line_, pos_, value, minimum, maximum, "F", " ", status);
  }
  void unchecked_real(float& value) {
    int status = 0;
    EGETWR(line_, pos_, value, 0.0f, 0.0f, "-", " ", status);
  }

  bool fail(const char* warning) {
    if (failure_.warning == nullptr) failure_.warning = warning;
    return false;
  }
  // A failure shown in the words of the part of the file being read.
  bool fail_as(const char* warning) {
    failure_.warning = warning;
    return false;
  }
  const Failure& failure() const { return failure_; }
  const std::string& line() const { return line_; }

 private:
  int unit_;
  std::string line_;
  int pos_ = 0;
  Failure failure_{};
};

// Line 1: the flow network the contaminant model was made for.
bool read_network_reference(Reader& r) {
  if (!r.next_line("flow network file")) return false;
  const std::string_view named = trim_right(r.line());
  const std::string_view configured = trim_right(FlowNetworkFile.file);
  if (named != configured) {
    const int out = TerminalChannels.output;
    edisp(out, "Reference to flow network in ctm file is:");
    edisp(out, named);
    edisp(out, "Flow network in configuration file is:");
    edisp(out, configured);
  }
  return true;
}

// Section 1: the number of contaminants and of time steps.
bool read_counts(Reader& r) {
  ContaminantModelType& m = ContaminantModel;
  if (!r.header(1, " problem reading no. of contaminants")) return false;
  if (!r.next_line(" ")) return false;
  int count = 0;
  if (!r.integer(count, 0, kMaxContaminants)) return false;
  if (count == 0) return r.fail(" no contaminants defined");
  m.count = count;
  int steps = 0;
  if (!r.integer(steps, 1, kMaxContaminantTimeSteps)) return false;
  m.time_steps = steps;
  m.flag = 1;
  return true;
}

// Section 2: each contaminant's name, its hourly ambient concentrations and
// its source/sink list.
bool read_ambient(Reader& r) {
  ContaminantModelType& m = ContaminantModel;
  if (!r.header(2, " problem reading ambient concentrations")) return false;
  for (int c = 1; c <= m.count; ++c) {
    if (!r.next_line("contaminant name") || !r.word(m.name[c])) return false;
    for (int half = 0; half < 2; ++half) {
      if (!r.next_line("ambient conc")) return false;
      for (int h = 1; h <= kAmbientHours / 2; ++h) {
        if (!r.real(m.ambient(c, half * kAmbientHours / 2 + h), 0.0f, 0.0f, "-")) return false;
      }
    }
    if (!r.next_line("ambient conc")) return false;
    int entries = 0;
    if (!r.integer(entries, 0, kMaxSourceSinks)) return false;
    int value = 0;
    for (int p = 1; p <= entries; ++p) {
      r.unchecked_integer(value, 0, kMaxSourceSinks);
      m.source_sink_list(p, c) = value;
    }
  }
  return true;
}

// The contaminant of a name, compared as 12-character fields; 0 for none.
int contaminant_named(std::string_view name) {
  for (int c = 1; c <= ContaminantModel.count; ++c) {
    if (same_text(cut(name, kNameWidth), ContaminantModel.name[c])) return c;
  }
  return 0;
}

// Section 3: rate constants up to the header of section 4. A line whose
// names are not both contaminants of the model names no pair and is passed
// over.
bool read_rates(Reader& r) {
  if (!r.header(3, " problem reading chemical rate constants")) return false;
  std::string first;
  std::string second;
  float rate = 0.0f;
  for (;;) {
    if (!r.next_line(" ")) return false;
    if (section_header(r.line(), 4)) return true;
    r.unchecked_word(first);
    r.unchecked_word(second);
    r.unchecked_real(rate);
    const int i = contaminant_named(first);
    const int j = contaminant_named(second);
    if (i > 0 && j > 0) ContaminantModel.rate(i, j) = rate;
  }
}

// Section 4: per contaminant a line passed over, then the initial
// concentration at each internal node. A node index of 0 names no node and
// sets nothing.
bool read_node_concentrations(Reader& r) {
  ContaminantModelType& m = ContaminantModel;
  const int nodes = internal_nodes();
  std::string name;
  for (int c = 1; c <= m.count; ++c) {
    if (!r.next_line(" ")) return false;
    for (int n = 1; n <= nodes; ++n) {
      int node = 0;
      float concentration = 0.0f;
      if (!r.next_line(" ") || !r.word(name) || !r.integer(node, 0, kContaminantFlowNodes) ||
          !r.real(concentration, 0.0f, 0.0f, "-")) {
        return false;
      }
      if (node > 0) m.node_concentration(c, node) = concentration;
    }
  }
  return true;
}

// Section 5: filter efficiencies, given by contaminant and component name;
// every component of that name gets the efficiency.
bool read_filters(Reader& r) {
  ContaminantModelType& m = ContaminantModel;
  if (!r.header(5, " problem reading filter efficiencies")) return false;
  int filters = 0;
  if (!r.next_line(" ") || !r.integer(filters, 0, kContaminantFlowComponents)) return false;
  std::string unused;
  std::string component;
  for (int f = 1; f <= filters; ++f) {
    int c = 0;
    float efficiency = 0.0f;
    if (!r.next_line(" ") || !r.word(unused) || !r.integer(c, 0, m.count) || !r.word(component) ||
        !r.real(efficiency, 0.0f, 1.0f, "F")) {
      return false;
    }
    if (c == 0) continue;
    for (int k = 1; k <= FlowNetwork.component_count; ++k) {
      if (same_text(FlowNetwork.component_name[k], component))
        m.filter_efficiency(c, k) = efficiency;
    }
  }
  return true;
}

// The values of source/sink model j of its type.
bool read_source_sink_values(Reader& r, int j, int type) {
  const SourceSinkForm& form = kSourceSinkForms[type];
  for (int v = 1; v <= form.count; ++v) {
    const ValueRange& range = form.value[v - 1];
    float value = 0.0f;
    if (!r.real(value, range.minimum, range.maximum, range.fails ? "F" : "W")) return false;
    ContaminantModel.source_sink_data(j, v) = value;
    if (type == kMaxSourceSinkType && v == 1 && value < 0.0f) break;
  }
  return true;
}

// Section 6: the source and sink models.
bool read_source_sinks(Reader& r) {
  ContaminantModelType& m = ContaminantModel;
  if (!r.header(6, " problem reading source/sink models")) return false;
  int models = 0;
  if (!r.next_line(" ") || !r.integer(models, 0, kMaxSourceSinks)) return false;
  m.source_sink_count = models;
  for (int j = 1; j <= models; ++j) {
    int unused = 0;
    int type = 0;
    if (!r.next_line(" source/sink name ") || !r.word(m.source_sink_name[j]) ||
        !r.integer(unused, 0, kMaxSourceSinks) || !r.integer(type, 0, kMaxSourceSinkType)) {
      return false;
    }
    m.source_sink_type[j] = type;
    if (!read_source_sink_values(r, j, type)) {
      return r.fail_as(" prob reading source sink suppl data items");
    }
  }
  return true;
}

// Section 7: per internal node the source/sink models linked to it. A node
// index of 0 names no node; its line is read and nothing kept.
bool read_node_links(Reader& r) {
  ContaminantModelType& m = ContaminantModel;
  if (!r.header(7, " problem reading source/sink - node links")) return false;
  const int nodes = internal_nodes();
  std::string name;
  for (int n = 1; n <= nodes; ++n) {
    int node = 0;
    int links = 0;
    if (!r.next_line(" ") || !r.word(name) || !r.integer(node, 0, kContaminantFlowNodes) ||
        !r.integer(links, 0, kMaxSourceSinks)) {
      return false;
    }
    if (node > 0) m.node_link_count[node] = links;
    for (int p = 1; p <= links; ++p) {
      int link = 0;
      if (!r.integer(link, 0, kMaxSourceSinks)) return false;
      if (node > 0) m.node_link(p, node) = link;
    }
  }
  return true;
}

}  // namespace

void CTMREAD(int& status) {
  PlantProblemFlag.flag = 0;
  status = 0;
  ContaminantModel.count = 0;
  ContaminantModel.flag = 0;
  const int unit = BaseFileUnit.unit + kUnitOffset;

  Reader r(unit);
  std::string name = ModelSideFiles.contaminants;
  // The readers' reports name this file, not the configuration that named it.
  CurrentFileName.name = std::string(trim_right(name));
  int open_status = 0;
  OPENSEQ(unit, name, 0, open_status);
  bool read = open_status == 0;
  if (!read) {
    r.fail(kReadError);
  } else {
    read = read_network_reference(r) && read_counts(r) && read_ambient(r) && read_rates(r) &&
           read_node_concentrations(r) && read_filters(r) && read_source_sinks(r) &&
           read_node_links(r);
  }
  int free_status = 0;
  FREEUNIT(unit, free_status);
  if (read) return;
  USRMSG(r.failure().warning, " ", "W");
  status = 1;
}

}  // namespace halv
