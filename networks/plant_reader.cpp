// The plant network description file and its reader: components with their
// templates from the plant component database, connections, containments
// and the links to the flow network.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/array_getters.h"
#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/messages.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "dialogue/terminal_mode.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "model/preference_stores.h"
#include "model/sidefiles_stores.h"
#include "networks/hooks.h"
#include "networks/plant_cdb.h"
#include "networks/plant_network.h"

namespace halv {

namespace {

// The binary plant component database: records of 20 four-byte words.
constexpr int kDbRecordWords = 20;
// Comes to 80 bytes for each record.
constexpr std::size_t kDbRecordBytes = 4 * kDbRecordWords;
// Record 2 gives the number of entries, and the list of their start records begins at record 3.
constexpr int kDbIndexFirstRecord = 3;
// With 20 words each, these records fill 460 places of index_, so kMaxPlantDbEntries may not be
// lowered below 460.
constexpr int kDbIndexRecords = 23;  // records 3 to 25
constexpr const char* kDbMarker = " PLANT COMPONENT DATABASE";
// The length of the marker including its leading blank, which is part of the comparison.
constexpr int kDbMarkerLength = 25;

constexpr int kElectricalData = 5;  // the marker of an electrical data line
constexpr int kMaxFlowLinks = 200;
constexpr int kLinksOnCheckLine = 6;
constexpr int kLinksPerTraceLine = 10;
// Start value of the search for a lower node in order_receiving_nodes(); node numbers have to lie
// below it to be moved.
constexpr int kUnmovedNode = 999;
constexpr int kTraceWidth = 100;

// One record of the binary database.
struct DbRecord {
  // Starts as zeros, so the bytes behind a read shorter than a record, like that of the marker,
  // are defined.
  std::array<unsigned char, kDbRecordBytes> bytes{};
  // Words count from 1 and have their lowest byte first, whatever the machine's own byte order:
  // word 2 is bytes 4 to 7, and the bytes 44, 1, 0, 0 give 44 + 256 = 300.
  std::int32_t word(int k) const {
    const std::size_t at = static_cast<std::size_t>(4 * (k - 1));
    // Each byte is widened to an unsigned value before the shift, so a high top byte is not pushed
    // into the sign bit of a signed int. The last cast brings the sign back: four bytes of 255
    // give -1.
    const std::uint32_t v = static_cast<std::uint32_t>(bytes[at]) |
                            static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                            static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                            static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(v);
  }
  // Returns the bytes as they stand, with trailing blanks; length must not exceed kDbRecordBytes.
  std::string text(std::size_t length) const {
    return std::string(reinterpret_cast<const char*>(bytes.data()), length);
  }
};

// What the entry start record of a component gives.
struct DbEntry {
  // The component type followed by one more digit: 1401 belongs to type 140.
  int code = 0;
  int nodes = 0;
  // Decides how many records lie between the start record and the parameter names.
  int non_zero = 0;
  int parameters = 0;
};

// An index outside the stores gives an empty name, because connections() traces a line before
// check_connections() has tested its indexes.
std::string name_of(int component) {
  if (component < 1 || component > kMaxPlantComponents) return {};
  return PlantNetwork.plant_component_name[component];
}

const char* connection_text(int type) {
  switch (type) {
    case 1:
      return "identical T + hum ratio.";
    case 2:
      return "known T + hum ratio.";
    case 3:
      return "from another component.";
    case 4:
      return "zone air or ambient.";
    default:
      return "unknown type.";
  }
}

// One reading of one description file. read() calls the steps in the order of the file's lines,
// and they share line_, items_ and pos_, which line() renews; a value must be taken from its line
// before the next one is read. Results go straight into PlantNetwork, so a reading that fails
// leaves it partly filled.
class PlantReading {
 public:
  PlantReading(int plant_unit, int db_unit, int feedback, int trace)
      : unit_(plant_unit),
        db_unit_(db_unit),
        feedback_(feedback),
        trace_(trace),
        file_(trim(CurrentFileName.name)) {}

  // Reads the whole file; false when it ended on a problem (already shown).
  bool read();

 private:
  // ---- lines and values ----
  bool line(std::string_view description, int expected = 0) {
    int status = 0;
    // items_ receives the number of items on the line, from which component() tells whether an
    // electrical marker is given.
    STRIPC(unit_, line_, expected, items_, 1, description, status);
    pos_ = 0;
    return status == 0;
  }
  std::string word(int width, std::string_view description) {
    std::string w;
    int st = 0;
    EGETW(line_, pos_, w, width, "W", description, st);
    return w;
  }
  // Returns the getter's status and shows nothing of its own; the caller decides whether a bad
  // value ends the reading.
  int integer(int& value, int minimum, int maximum, std::string_view act,
              std::string_view description) {
    int st = 0;
    EGETWI(line_, pos_, value, minimum, maximum, act, description, st);
    return st;
  }
  int real(float& value, float minimum, float maximum, std::string_view act,
           std::string_view description) {
    int st = 0;
    EGETWR(line_, pos_, value, minimum, maximum, act, description, st);
    return st;
  }
  void trace(std::string_view text) const { edisp(feedback_, text); }

  // ---- ways out ----
  bool conversion_error() {
    // This and the next three functions show their message and return false, so that a step can
    // end by returning the call itself.
    USRMSG(" Conversion error in", trim_right(line_), "W");
    return false;
  }
  bool config_error() {
    USRMSG(" ", " System config file error detected.", "W");
    return false;
  }
  bool database_error() {
    PlantProblemFlag.flag = 1;
    USRMSG(" ", " Plant component database file error.", "W");
    return config_error();
  }
  bool message_then_config_error(std::string_view message) {
    USRMSG(" ", message, "W");
    return config_error();
  }
  // A count beyond what the stores hold.
  bool beyond(int count, int limit, std::string_view what) {
    // True means too many, so callers return false on it. A count equal to the limit passes.
    if (count <= limit) return false;
    report_store_limit(file_, what, limit);
    return true;
  }

  // ---- the database ----
  bool open_database();
  bool read_binary_index();
  // Record numbers come from the file: they are worked out in a wide type,
  // and one that lies outside the file fails its read.
  bool db_record(long long record, DbRecord& r) const {
    // Dividing the largest long by the record size avoids the product of record and size, which
    // could overflow. Record 0, the answer of start_record() for a component without a valid
    // entry, is refused here as well.
    if (record < 1 ||
        record > std::numeric_limits<long>::max() / static_cast<long long>(kDbRecordBytes)) {
      return false;
    }
    return read_record(db_unit_, static_cast<long>(record), r.bytes.data(), r.bytes.size()) == 0;
  }
  bool entry_of(int component, DbEntry& e) const;
  // The record at which the component's database entry starts.
  int start_record(int component) const {
    // The entry is tested before it is used as an index; 0 stands for none and makes the later
    // db_record() fail.
    const int entry = PlantNetwork.plant_db_entry[component];
    return entry >= 1 && entry <= kMaxPlantDbEntries ? index_[static_cast<std::size_t>(entry)] : 0;
  }
  bool node_count_of(int component, int& nodes);

  // ---- the steps ----
  bool header();
  bool counts();
  bool component(int i);
  bool component_reference(int i, int& expected);
  bool control_data(int i);
  bool modified_parameters(int i, int expected);
  bool electrical_data(int i, int marker);
  void trace_component(int i) const;
  void trace_modified(int i, int marker) const;
  bool connections();
  bool check_connections();
  bool node_in_entry(int component, int node);
  bool containments();
  bool links();
  void order_receiving_nodes();

  int unit_;
  int db_unit_;
  int feedback_;
  int trace_;
  std::string file_;
  std::string db_name_;
  std::string line_;
  int items_ = 0;
  int pos_ = 0;
  // Remains 0 unless header() finds a version number; links() expects one line group less for
  // version 2.
  int version_ = 0;
  // Settled by open_database(). When true, templates come from numbered records; when false, from
  // the item that CDBGetItemData leaves.
  bool binary_ = true;
  // Also the highest entry number that a component may refer to.
  int entries_ = 0;
  // Place e holds the start record of entry e; entries count from 1, so place 0 is not used.
  std::vector<int> index_ = std::vector<int>(kMaxPlantDbEntries + 1, 0);
  bool needs_order_ = false;
};

// Uses up the lines before the system description. After a "* Plant" line one more line is read
// and dropped. Any other first line is used up too, and if it begins with "Halvetra" it also gives
// the file version.
bool PlantReading::header() {
  int st = 0;
  LSTRIPC(unit_, line_, 0, items_, 1, "* plant", st);
  if (st != 0) return false;
  const std::string first(trim_right(cut(line_, kLongFileNameWidth)));
  if (first == "* Plant" || first == "* PLANT") {
    LSTRIPC(unit_, line_, 0, items_, 1, "* plant", st);
    return st == 0;
  }
  if (cut(line_, 8) == "Halvetra") {
    pos_ = 0;
    // The version is the fifth word of the line, so four words are passed over first.
    for (int k = 0; k < 4; ++k) word(kLongLineWidth, "irrelevant word");
    integer(version_, 0, 3, "F", "file ver number");
  }
  return true;
}

// Tries the file as a binary database first. If it does not open as one, or lacks the marker,
// CDBScanDatabase tells whether it is a components database. The result goes into both binary_ and
// plant_database_kind, which have to agree.
bool PlantReading::open_database() {
  const ModelDatabasesType& dbs = ModelDatabases;
  db_name_ = dbs.PlantComponentDbName();
  // Only a database flagged as standard gets the standard folder put in front; other names are
  // used as given.
  if (dbs.flag[kPlantComponentDb] == kDbStandard) {
    db_name_ = std::string(trim(StandardFolders.databases)) + "/" +
               std::string(trim(dbs.PlantComponentDbName()));
  }
  PlantNetwork.plant_database_kind = kPlantBinaryDatabase;
  // OPENDAF works on a copy, so db_name_ keeps the full name for the scan and the messages.
  std::string name = db_name_;
  int ier = 0;
  OPENDAF(db_unit_, name, kDbRecordWords, 1, ier);
  int scan = 0;
  if (ier != 0) {
    CDBScanDatabase(db_unit_, db_name_, "open", scan);
    if (scan != 0) return database_error();
    PlantNetwork.plant_database_kind = kPlantComponentsDatabase;
    binary_ = false;
    return true;
  }
  DbRecord first;
  // Only the marker's bytes are read at this point, not the whole record.
  if (read_record(db_unit_, 1, first.bytes.data(), kDbMarkerLength) != 0) return database_error();
  if (first.text(kDbMarkerLength) != kDbMarker) {
    CDBScanDatabase(db_unit_, db_name_, "open", scan);
    if (scan == 0) {
      PlantNetwork.plant_database_kind = kPlantComponentsDatabase;
      binary_ = false;
      return true;
    }
    // A missing marker alone does not end the reading; this is a warning, and only a failed
    // reopening or index read stops it.
    LUSRMSG("May not be a plant db!", dbs.PlantComponentDbName(), "W");
    // The scan closed the unit: the file is read on as a binary database.
    name = db_name_;
    ier = 0;
    OPENDAF(db_unit_, name, kDbRecordWords, 1, ier);
    if (ier != 0) return database_error();
  }
  return read_binary_index();
}

// Loads all index records whatever the number of entries; component_reference() then holds each
// reference to the range 1 to entries_.
bool PlantReading::read_binary_index() {
  DbRecord r;
  if (!db_record(2, r)) return database_error();
  entries_ = r.word(1);
  // Not an error in itself, since a network without components needs no entry.
  if (entries_ == 0) LUSRMSG("Plant db has no entries!", db_name_, "W");
  // Must come before any reference is used: entries_ is their upper limit, and index_ has no place
  // beyond kMaxPlantDbEntries.
  if (entries_ > kMaxPlantDbEntries) {
    report_store_limit(db_name_, "entries in a plant component database", kMaxPlantDbEntries);
    return false;
  }
  for (int k = 0; k < kDbIndexRecords; ++k) {
    if (!db_record(kDbIndexFirstRecord + k, r)) return database_error();
    for (int w = 1; w <= kDbRecordWords; ++w) {
      // k counts the index records from 0 and w the words from 1: word 5 of the second index
      // record lands in place 1 * 20 + 5 = 25.
      index_[static_cast<std::size_t>(k * kDbRecordWords + w)] = r.word(w);
    }
  }
  return true;
}

// Fails without a message and leaves e unchanged, so each caller has to report the database error.
bool PlantReading::entry_of(int component, DbEntry& e) const {
  DbRecord r;
  if (!db_record(start_record(component), r)) return false;
  e.code = r.word(2);
  e.nodes = r.word(7);
  e.non_zero = r.word(8);
  e.parameters = r.word(9);
  return true;
}

bool PlantReading::counts() {
  if (!line("plnt system descr")) return false;
  PlantNetwork.plant_description = std::string(trim_right(cut(line_, kPlantDescriptionWidth)));
  if (!line("# of plant components", 2)) return false;
  int count = 0;
  int matrix = 0;
  const int count_status = integer(count, 0, kMaxPlantComponents, "F", "# of plant components");
  const int matrix_status = integer(matrix, 1, 4, "F", "type of matrix");
  // Both numbers are taken before either status is judged, and the stores change only when both
  // are good.
  if (count_status != 0 || matrix_status != 0) return conversion_error();
  PlantNetwork.plant_component_count = count;
  PlantNetwork.plant_matrix_type = matrix;
  return true;
}

// Goes on along the line that component() has begun, right behind the name. For a binary database
// the reference is an entry number; otherwise it is the tag of an item. expected is set here only
// for the latter, and modified_parameters() sets it for a binary database.
bool PlantReading::component_reference(int i, int& expected) {
  PlantNetworkType& p = PlantNetwork;
  if (!binary_) {
    p.plant_db_reference[i] = word(kPlantDbReferenceWidth, "CDB database ref.");
    // The two "-" stand for any domain and any category, so the tag alone decides. The item lands
    // in the shared ComponentItemData, so no other search may come between this call and the next
    // one.
    CDBGetItemData("-", "-", p.plant_db_reference[i], "parameters");
    // The parameter values follow once the modified parameters are read.
    plant_template_from_item(i, false);
    p.plant_component_data(i, kPlantNodeCountColumn) = p.template_node_count;
    expected = p.template_parameter_count;
    return true;
  }
  int entry = 0;
  // The range also keeps the use of entry as an index into index_ within bounds.
  if (integer(entry, 1, entries_, "F", "plant db pointer") != 0) return conversion_error();
  p.plant_db_entry[i] = entry;
  DbRecord r;
  // The description stands two records behind the entry's start: an entry starting at record 40
  // has it in record 42.
  if (!db_record(index_[static_cast<std::size_t>(entry)] + 2LL, r)) return database_error();
  // Stored by entry and not by component, so components with the same entry share one description.
  p.plant_db_descriptions[entry] = std::string(trim_right(r.text(kPlantDbDescriptionWidth)));
  return true;
}

bool PlantReading::control_data(int i) {
  PlantNetworkType& p = PlantNetwork;
  if (!line("no of ctl")) return false;
  int count = 0;
  integer(count, 0, 0, "-", "no of var");
  // Tested before the values are read, because count decides how far row i is filled.
  if (beyond(count, kMaxPlantControlData, "control data items of a plant component")) return false;
  p.plant_control_count[i] = count;
  // Without control data no line of values follows, so reading one would swallow the component's
  // next line.
  if (count <= 0) return true;
  int st = 0;
  EGETWRA(unit_, p.plant_control_data.row(i), count, 0.0f, 0.0f, "-", "cntr var", st);
  return st == 0;
}

// Called when a component gives at least one modified parameter. For a binary database the type,
// node count and expected number are first taken from the entry; then the given number must equal
// the expected one exactly before names and values are read.
bool PlantReading::modified_parameters(int i, int expected) {
  PlantNetworkType& p = PlantNetwork;
  const int count = p.plant_modified_count[i];
  DbEntry e;
  if (binary_) {
    if (!entry_of(i, e)) return database_error();
    // Integer division drops the last digit of the code: 1392 gives type 139.
    p.plant_component_data(i, kPlantTypeColumn) = e.code / 10;
    const int type = e.code / 10;
    // Only noted here, because the order can be worked out only when the parameters of all
    // components are in the store.
    if (type == 139 || type == 140) needs_order_ = true;
    p.plant_component_data(i, kPlantNodeCountColumn) = e.nodes;
    expected = e.parameters;
  }
  // The limit comes first, since expected is the length of both loops over the names and the
  // values.
  if (beyond(expected, kMaxPlantParameters, "parameters of a plant component")) return false;
  if (count != expected) {
    edisp(TerminalChannels.output, "Invalid no of parameters for component" + fmt_I(i, 3) +
                                       " found " + fmt_I(count, 2) + " expecting " +
                                       fmt_I(expected, 2) + " please check plant component.");
    EMPAGE010();
    return false;
  }
  if (binary_) {
    // The names begin 6 records behind the start, plus one record for each full 20 items beyond
    // the first. With a start record of 100, 20 non-zero items give 100 + 0 + 6 = 106, 21 give 107
    // and 45 give 108. Zero items also give 106, as -1 / 20 is 0.
    const long long first = start_record(i) + (e.non_zero - 1LL) / 20 + 6;
    for (int k = 1; k <= expected; ++k) {
      DbRecord r;
      if (!db_record(first + k - 1, r)) return database_error();
      // There is one set of names for the whole network, and the next component with modified
      // parameters replaces it.
      p.template_parameter_names[k] = std::string(trim_right(r.text(kPlantParameterNameWidth)));
    }
  }
  int st = 0;
  EGETWRA(unit_, p.plant_modified_data.row(i), expected, 0.0f, 0.0f, "-", "alt dat", st);
  return st == 0;
}

bool PlantReading::electrical_data(int i, int marker) {
  PlantNetworkType& p = PlantNetwork;
  // No marker means that the file has no electrical line for this component, so none is read.
  if (marker <= 0) return true;
  if (marker != kElectricalData) {
    USRMSG(" Error reading electrical data", trim_right(line_), "W");
    return config_error();
  }
  if (!line("elect data")) return false;
  real(p.plant_power_factor[i], 0.0f, 1.0f, "F", "p.f");
  integer(p.plant_power_factor_sense[i], -1, 1, "F", "ipf");
  real(p.plant_power[i], 0.0f, 0.0f, "-", "pwr");
  real(p.plant_voltage[i], 0.0f, 0.0f, "-", "volt");
  if (integer(p.plant_phase[i], 1, 4, "F", "phase") != 0) {
    USRMSG(" Error reading electrical data", trim_right(line_), "W");
    return config_error();
  }
  // Set only when the line has been accepted, so the flag and the count below go together; read()
  // puts the count to 0 before the first component.
  p.plant_electrical_flag[i] = 1;
  ++p.electrical_component_count;
  return true;
}

void PlantReading::trace_component(int i) const {
  const PlantNetworkType& p = PlantNetwork;
  trace(" ");
  std::string text = " Component: " + std::string(trim_right(p.plant_component_name[i])) + " (" +
                     fmt_I(i, 2) + ") code " +
                     fmt_I(p.plant_component_data(i, kPlantIndexColumn), 2) + ", db reference ";
  text += binary_ ? fmt_I(p.plant_db_entry[i], 3)
                  : pad(p.plant_db_reference[i], kPlantDbReferenceWidth);
  trace(text);
  const int controls = p.plant_control_count[i];
  if (controls < 1) {
    trace(" No Control data");
    return;
  }
  std::string values = " Control data:";
  for (int k = 1; k <= std::min(controls, kMaxPlantControlData); ++k) {
    values += fmt_F(p.plant_control_data(i, k), 9, 3);
  }
  trace(values);
}

// Prints the names left by the latest template, so it has to run before the next component is
// read.
void PlantReading::trace_modified(int i, int marker) const {
  const PlantNetworkType& p = PlantNetwork;
  const int count = p.plant_modified_count[i];
  if (count > 0) {
    trace(" Modified parameters for " + pad(p.plant_component_name[i], kPlantComponentNameWidth));
    for (int k = 1; k <= std::min(count, kMaxPlantParameters); ++k) {
      trace(" " + pad(cut(p.template_parameter_names[k], 50), 50) + " : " +
            fmt_G(p.plant_modified_data(i, k), 12, 5));
    }
  }
  if (marker > 0) {
    trace("Electrical data for component " + fmt_I(i, 3));
    trace(fmt_F(p.plant_power_factor[i], 5, 3) + " " + fmt_I(p.plant_power_factor_sense[i], 3) +
          " " + fmt_F(p.plant_power[i], 10, 3) + " " + fmt_F(p.plant_voltage[i], 10, 3) + " " +
          fmt_I(p.plant_phase[i], 3));
    trace(" ");
  }
}

// A component takes its lines in a fixed order: name and reference, control data, modified
// parameters, and electrical data if marked. The trace calls stand between them, since each prints
// what has just been stored.
bool PlantReading::component(int i) {
  PlantNetworkType& p = PlantNetwork;
  if (!line("plant info")) return false;
  const std::string name = word(kPlantComponentNameWidth, "component name");
  p.plant_component_name[i] = name;
  p.plant_component_name_length[i] = static_cast<int>(trimmed_length(name));
  p.plant_component_data(i, kPlantIndexColumn) = i;
  int expected = 0;
  // The order matters: the reference is on the line still held in line_, and control_data()
  // replaces that line.
  if (!component_reference(i, expected) || !control_data(i)) return false;
  p.plant_component_data(i, kPlantDbRecordColumn) = binary_ ? start_record(i) : 0;
  if (trace_ > 0) trace_component(i);

  if (!line("alt comp param", 99)) return false;
  int marker = 0;
  if (items_ >= 1) integer(p.plant_modified_count[i], 0, 0, "-", "alt comp param");
  // The marker is present only when the line has exactly two items; otherwise it remains 0 and
  // electrical_data() does nothing.
  if (items_ == 2) integer(marker, 0, 0, "-", "elect param");
  if (p.plant_modified_count[i] > 0 && !modified_parameters(i, expected)) return false;
  // Needs the template from component_reference() and the parameters read just above, and runs
  // even when no parameters were given.
  if (!binary_) plant_values_from_modified(i);
  if (!electrical_data(i, marker)) return false;
  if (trace_ > 0) trace_modified(i, marker);
  return true;
}

// Reads and traces all connections first and tests them together at the end, so a wrong connection
// still shows up in the trace.
bool PlantReading::connections() {
  PlantNetworkType& p = PlantNetwork;
  if (!line("possible conn")) return false;
  int count = 0;
  integer(count, 0, kMaxPlantConnections, "F", "plant con");
  if (beyond(count, kMaxPlantConnections, "plant connections")) return false;
  p.plant_connection_count = count;
  if (trace_ > 0 && count != 0) {
    trace("  ");
    trace("Number of component connections: " + fmt_I(count, 2));
    trace(" Con receiving component node type sending component node");
  }
  for (int j = 1; j <= count; ++j) {
    if (!line("plant info")) return false;
    // The file gives names, and the stores keep indexes. An index outside 1 to the number of
    // components is refused later by check_connections().
    PCNAMEIDX(p.plant_component_count, word(kLongLineWidth, "component name"),
              p.plant_conn_receiver[j]);
    integer(p.plant_conn_receiver_node[j], 0, 0, "-", "node no");
    integer(p.plant_conn_type[j], 0, 0, "-", "conn type");
    PCNAMEIDX(p.plant_component_count, word(kLongLineWidth, "component name"),
              p.plant_conn_sender[j]);
    integer(p.plant_conn_sender_node[j], 0, 0, "-", "ref node");
    // last keeps the status of the final value that the connection type calls for. Types 1 and 3
    // end with the ratio, type 2 adds a temperature and a humidity ratio, and type 4 adds a zone.
    int last = real(p.plant_conn_ratio[j], 0.0f, 0.0f, "-", "mass diversion ratio");
    if (p.plant_conn_type[j] == 2) {
      real(p.plant_conn_data1[j], 0.0f, 0.0f, "-", "temperature");
      last = real(p.plant_conn_data2[j], 0.0f, 0.0f, "-", "humid ratio");
    } else if (p.plant_conn_type[j] == 4) {
      last = real(p.plant_conn_data1[j], 0.0f, 0.0f, "-", "refer zone");
    }
    if (last != 0) return config_error();
    if (trace_ > 0) {
      trace(" ");
      trace(fmt_I(j, 3) + " " + std::string(trim_right(name_of(p.plant_conn_receiver[j]))) +
            " node" + fmt_I(p.plant_conn_receiver_node[j], 2) + " (" +
            connection_text(p.plant_conn_type[j]) + ") " +
            std::string(trim_right(name_of(p.plant_conn_sender[j]))) + " node" +
            fmt_I(p.plant_conn_sender_node[j], 2) +
            " details: " + fmt_F(p.plant_conn_ratio[j], 8, 2) + fmt_F(p.plant_conn_data1[j], 8, 2) +
            fmt_F(p.plant_conn_data2[j], 8, 2));
    }
  }
  return check_connections();
}

// With a binary database, a node must lie within its component's entry
// (the TRNSYS coupling component is not checked against the database).
bool PlantReading::node_in_entry(int component, int node) {
  if (!binary_ || PlantNetwork.plant_db_entry[component] == kTrnsysDbEntry) return true;
  DbEntry e;
  if (!entry_of(component, e)) {
    database_error();
    return false;
  }
  if (node >= 1 && node <= e.nodes) return true;
  message_then_config_error("No of plant component nodes in error.");
  return false;
}

// The receiver and the sender are each tested before node_in_entry(), which uses them as indexes.
// The first fault found ends the reading with its own message.
bool PlantReading::check_connections() {
  const PlantNetworkType& p = PlantNetwork;
  const int n = p.plant_component_count;
  const auto connectivity = [this] {
    return message_then_config_error("Plant component connectivity error.");
  };
  for (int j = 1; j <= p.plant_connection_count; ++j) {
    const int receiver = p.plant_conn_receiver[j];
    const int sender = p.plant_conn_sender[j];
    if (receiver < 1 || receiver > n) return connectivity();
    if (!node_in_entry(receiver, p.plant_conn_receiver_node[j])) return false;
    if (p.plant_conn_type[j] < 1 || p.plant_conn_type[j] > 4) return connectivity();
    if (sender < 1 || sender > n) return connectivity();
    if (!node_in_entry(sender, p.plant_conn_sender_node[j])) return false;
    // Both ends of the range are accepted: 0 and 1 pass.
    if (p.plant_conn_ratio[j] < 0.0f || p.plant_conn_ratio[j] > 1.0f) {
      return message_then_config_error(" Circuit mass div ratio out of range.");
    }
    // For type 4 the first data value is a zone number, from 0 up to kMaxZones.
    if (p.plant_conn_type[j] == 4 &&
        (p.plant_conn_data1[j] < 0.0f || p.plant_conn_data1[j] > static_cast<float>(kMaxZones))) {
      return connectivity();
    }
  }
  return true;
}

// Gets the number of nodes in one of three ways: from TRNNODES for the TRNSYS coupling component,
// from a new search in a components database, or from the entry record in a binary one.
bool PlantReading::node_count_of(int c, int& nodes) {
  PlantNetworkType& p = PlantNetwork;
  if (binary_ && p.plant_db_entry[c] == kTrnsysDbEntry) {
    int st = 0;
    TRNNODES(p.plant_component_data(c, kPlantIndexColumn), nodes, st);
    return st == 0;
  }
  if (!binary_) {
    // PlantNetwork holds only one template, by now that of another component, so the item has to
    // be searched again. This replaces the template and the contents of ComponentItemData.
    CDBGetItemData("-", "-", p.plant_db_reference[c], "parameters");
    cdb2plant(c, "light");
    nodes = p.template_node_count;
    return true;
  }
  DbEntry e;
  if (!entry_of(c, e)) return database_error();
  nodes = e.nodes;
  return true;
}

// Each line names the contained component, the type and three values. Only type 1, containment in
// another component, is checked further; for the other types the first value is used just in the
// trace.
bool PlantReading::containments() {
  PlantNetworkType& p = PlantNetwork;
  const int n = p.plant_component_count;
  if (!line("containments")) return false;
  int count = 0;
  integer(count, 0, n, "W", "containments");
  if (beyond(count, kMaxPlantContainments, "plant containments")) return false;
  p.plant_containment_count = count;
  if (trace_ > 0) {
    trace(" ");
    trace("Number of component containments = " + fmt_I(count, 2));
    trace("  Component      | Containment descr. | Type");
  }
  for (int k = 1; k <= count; ++k) {
    if (!line("plant info")) return false;
    PCNAMEIDX(n, word(kLongLineWidth, "component name"), p.plant_cont_component[k]);
    integer(p.plant_cont_type[k], 0, 5, "W", "containment type");
    real(p.plant_cont_data(k, 1), 0.0f, 0.0f, "-", "containment data 1");
    real(p.plant_cont_data(k, 2), 0.0f, 0.0f, "-", "containment data 2");
    real(p.plant_cont_data(k, 3), 0.0f, 0.0f, "-", "containment data 3");
    const int contained = p.plant_cont_component[k];
    // A containment of a component the network does not have.
    if (contained < 1) return message_then_config_error(" Building/plant connection error.");
    int containing = 0;
    const float data1 = p.plant_cont_data(k, 1);
    if (p.plant_cont_type[k] == 1) {
      bool itself = false;
      CLOSETO(data1, 0.0f, 0.0001f, itself);
      // A first value of about 0 means the component itself, so component 5 with 0 is contained in
      // 5. Otherwise the value is rounded to an index, 3.0 giving 3.
      containing = itself ? contained : static_cast<int>(std::lround(data1));
      // Comes before node_count_of(), which uses containing as an index.
      if (containing < 1 || containing > n) {
        return message_then_config_error(" Building/plant connection error.");
      }
      int nodes = 0;
      if (!node_count_of(containing, nodes)) return false;
      const float data2 = p.plant_cont_data(k, 2);
      // The second value is a node of the containing component. Its upper limit is that
      // component's own node count, which is why the count is fetched first; 0 is accepted.
      if (data1 < 0.0f || data1 > static_cast<float>(n) || data2 < 0.0f ||
          data2 > static_cast<float>(nodes)) {
        return message_then_config_error(" Building/plant connection error.");
      }
    }
    if (trace_ > 0) {
      std::string description;
      switch (p.plant_cont_type[k]) {
        case 0:
          description = "outside air";
          break;
        case 1:
          description = "compt: " + cut(name_of(containing), 13);
          break;
        case 2:
          description = "fix temp: " + fmt_F(data1, 7, 3);
          break;
        case 3: {
          const long zone = std::lround(data1);
          description = "zone: ";
          // A zone number outside the range is traced without a name, as it would be no valid
          // index.
          if (zone >= 1 && zone <= kMaxZones) description += ZoneNames.name[static_cast<int>(zone)];
          break;
        }
        case 5:
          description = "ground temp";
          break;
        default:
          break;
      }
      trace(" ");
      trace(fmt_I(k, 2) + "  " + pad(name_of(contained), kPlantComponentNameWidth) + " " +
            pad(description, 20) + " " + fmt_I(p.plant_cont_type[k], 3) +
            " details: " + fmt_F(data1, 8, 2) + fmt_F(p.plant_cont_data(k, 2), 8, 2) +
            fmt_F(p.plant_cont_data(k, 3), 8, 2));
    }
  }
  return true;
}

// Reads the flow link number of each connection, in the order in which the connections stand in
// the file. A flag of 0 ends the file's part on links, and no further line is read.
bool PlantReading::links() {
  PlantNetworkType& p = PlantNetwork;
  if (!line("plant info")) return false;
  integer(p.plant_flow_link_flag, 0, 1, "W", "plant fluid index");
  if (p.plant_flow_link_flag == 0) return true;
  const int count = p.plant_connection_count;
  int given = 0;
  // Except in version 2, the next line either holds the first link numbers already or is text. If
  // the first ten characters of its first word are all digits, up to six numbers are taken from
  // it; otherwise two more lines are passed over.
  if (version_ != 2) {
    if (!line("plant info")) return false;
    const std::string first = word(kLongLineWidth, "first word");
    const std::string head = cut(first, 10);
    bool digits = !head.empty();
    for (char c : head) digits = digits && c >= '0' && c <= '9';
    if (digits) {
      given = std::min(kLinksOnCheckLine, count);
      // word() has moved past the first number, so the line is started again.
      pos_ = 0;
      for (int j = 1; j <= given; ++j) {
        integer(p.plant_conn_link[j], 0, kMaxFlowLinks, "F", "plt-afn link numbers");
      }
    } else if (!line("duplicate information") || !line("duplicate information")) {
      return false;
    }
  }
  // The rest is read in one go, or nothing if the line above gave all. With 8 connections, a line
  // of numbers gives 6 and leaves 2; a text line leaves all 8.
  if (count - given > 0) {
    std::vector<float> values(static_cast<std::size_t>(count - given), 0.0f);
    int st = 0;
    EGETWRA(unit_, values, count - given, 0.0f, 0.0f, "-", "plt con lst", st);
    if (st != 0) return false;
    for (int j = given + 1; j <= count; ++j) {
      // The numbers arrive as reals and lose any fraction. With 6 given, connection 7 takes
      // values[0].
      p.plant_conn_link[j] =
          static_cast<int>(std::trunc(values[static_cast<std::size_t>(j - given - 1)]));
    }
  }
  if (trace_ > 0) {
    trace(" ");
    trace("  plant inter-connection/fluid flow  connection mapping :");
    std::string row;
    for (int j = 1; j <= count; ++j) {
      row += fmt_I(p.plant_conn_link[j], 4);
      // A row is written after each ten numbers, and the last one may be shorter.
      if (j % kLinksPerTraceLine == 0 || j == count) {
        trace(row);
        row.clear();
      }
    }
  }
  return true;
}

// The connections into one receiving component come to stand in ascending
// order of their receiving nodes.
void PlantReading::order_receiving_nodes() {
  // For each connection, the lowest smaller node among the later ones with the same receiver is
  // swapped into its place. Nodes 3, 1, 2 of one receiver become 1, 3, 2 and then 1, 2, 3.
  // Connections of other receivers stay where they are.
  PlantNetworkType& p = PlantNetwork;
  const int count = p.plant_connection_count;
  for (int j = 1; j <= count - 1; ++j) {
    int lowest = kUnmovedNode;
    int found = 0;
    for (int k = j + 1; k <= count; ++k) {
      const int node = p.plant_conn_receiver_node[k];
      if (p.plant_conn_receiver[k] == p.plant_conn_receiver[j] &&
          node < p.plant_conn_receiver_node[j] && node < lowest) {
        lowest = node;
        found = k;
      }
    }
    if (found == 0) continue;
    edisp(feedback_, " changing over connections" + fmt_I(j, 5) + " and" + fmt_I(found, 5));
    // All fields of a connection have to move together; a field added to the connection stores
    // needs its own swap here.
    std::swap(p.plant_conn_receiver[j], p.plant_conn_receiver[found]);
    std::swap(p.plant_conn_receiver_node[j], p.plant_conn_receiver_node[found]);
    std::swap(p.plant_conn_type[j], p.plant_conn_type[found]);
    std::swap(p.plant_conn_sender[j], p.plant_conn_sender[found]);
    std::swap(p.plant_conn_sender_node[j], p.plant_conn_sender_node[found]);
    std::swap(p.plant_conn_ratio[j], p.plant_conn_ratio[found]);
    std::swap(p.plant_conn_data1[j], p.plant_conn_data1[found]);
    std::swap(p.plant_conn_data2[j], p.plant_conn_data2[found]);
    if (p.plant_flow_link_flag == 1) std::swap(p.plant_conn_link[j], p.plant_conn_link[found]);
  }
}

bool PlantReading::read() {
  PlantNetworkType& p = PlantNetwork;
  USRMSG(" ", "Reading plant network description...", "P");
  // The database must be open before the first component, because binary_ and entries_ decide how
  // references are read.
  if (!header() || !open_database() || !counts()) return false;
  // A network without components turns the model into a building-only one, and the rest of the
  // file is not read.
  if (p.plant_component_count == 0) {
    ConfigurationType.type = kBuildingOnly;
    return true;
  }
  p.electrical_component_count = 0;
  if (trace_ > 0) {
    trace(" ");
    edisp248(feedback_,
             " The plant network contains" + fmt_I(p.plant_component_count, 3) +
                 " components from " + std::string(trim(db_name_)),
             kTraceWidth);
  }
  for (int i = 1; i <= p.plant_component_count; ++i) {
    if (!component(i)) return false;
  }
  // PLTORDER works from the types and parameters of all components, so it waits until the loop has
  // ended. Without types 139 and 140 the components are processed in index order.
  if (needs_order_) {
    PLTORDER();
  } else {
    for (int i = 1; i <= p.plant_component_count; ++i) {
      p.plant_processing_order[i] = static_cast<float>(i);
    }
  }
  // Connections and containments refer to components by name, so all components must have been
  // read before them.
  if (!connections() || !containments() || !links()) return false;
  // Has to follow links(), which assigns its numbers by the connections' order in the file;
  // sorting earlier would give them to the wrong connections.
  order_receiving_nodes();
  return true;
}

}  // namespace

void PLTNETRD(int plant_unit, int db_unit, int feedback, int trace, int& status) {
  PlantReading reading(plant_unit, db_unit, feedback, trace);
  status = reading.read() ? 0 : 1;
  int ier = 0;
  // Runs after a failed reading as well, with a status of its own so that the result for the
  // caller is not overwritten.
  FREEUNIT(plant_unit, ier);
}

}  // namespace halv
