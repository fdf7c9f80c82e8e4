// The TRNSYS component reader: the header and sections of a component's
// data file, and the component's place in the plant matrix.
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/run_stores.h"
#include "model/sidefiles_stores.h"
#include "sidefiles/trnsys.h"
#include "sidefiles/trnsys_lines.h"

namespace halv {

namespace {

using trnsys::DataLines;
using trnsys::out;

constexpr int kTagWidth = 32;
constexpr const char* kMatrixError = " MZPMXT: unresolvable error";

// A fault of the component in the plant matrix: its lines, then the
// closing line.
bool matrix_fault(std::string_view line1, std::string_view line2 = {}) {
  edisp(out(), line1);
  if (!line2.empty()) edisp(out(), line2);
  edisp(out(), kMatrixError);
  return false;
}

// Takes the next line and compares just the tag's own length of its first word. The values after
// the tag on that line stay ready for the caller's next read.
bool header_tag(DataLines& d, std::string_view tag, std::string_view wrong) {
  std::string word;
  if (!d.next()) return false;
  d.word(word, kTagWidth, "header tags", "");
  if (cut(word, tag.size()) == tag) return true;
  edisp(out(), wrong);
  return false;
}

// The four header lines of plant component c; n receives the node count.
bool read_header(DataLines& d, int c, int& n) {
  // TRNREAD has already raised the count, so this is the slot of the component being read.
  TrnsysComponent& t = TrnsysComponentData.component[TrnsysComponentData.count];
  std::string word;
  if (!d.next()) return false;
  d.word(word, kTagWidth, "header tags", "");
  // A wrong first tag is shown but reading goes on; a wrong tag in the three other headers stops
  // the read.
  if (cut(word, 11) != "TRNSYS-Type") edisp(out(), " Header TRNSYS-Type wrong.");
  if (!d.integer(t.trnsys_type, 1, 999, " TRNSYS type ", " Cannot read TRNSYS type ")) return false;
  if (!header_tag(d, "Nodes-Number", " Header Nodes-Number wrong.") ||
      !d.integer(n, 1, kMaxPlantNodes, " Number of nodes", " Cannot read number of nodes ")) {
    return false;
  }
  if (!header_tag(d, "Node-Connection", " Header Node-Connection wrong.")) return false;
  // The number kept for each node rules connections_fit: above 0 it is the most receiving
  // connections, 0 allows none, and -1 allows sending but not receiving.
  for (int k = 1; k <= n; ++k) {
    if (!d.integer(PlantNetwork.plant_node_connections(c, k), -1, 4, " Node connections ",
                   " Cannot read node connection ")) {
      return false;
    }
  }
  if (!header_tag(d, "Variable-Type", " Header Variable-Type wrong.")) return false;
  for (int k = 1; k <= n; ++k) {
    int& isv = PlantNetwork.plant_node_state_index(c, k);
    if (!d.integer(isv, 0, 29, " variable type ", " Cannot read variable type (ISV) "))
      return false;
    // The units digit must be 0, 1 or 9: 21 and 29 pass, 15 has the digit 5 and fails.
    // matrix_type_fits later tests the tens.
    const int digit = isv % 10;
    if (digit != 0 && digit != 1 && digit != 9) {
      edisp(out(), " Variable type (ISV value) is invalid.");
      return false;
    }
  }
  return true;
}

// The sections up to "*END"; false when one fails (it has said so).
bool read_sections(DataLines& d, int unit, int c, int n, bool& failed_in_section) {
  // The tag line picks the section reader, which goes on from the following line of the same unit
  // until its section is complete; the loop then expects another tag. Running out of lines before
  // "*END" is a failure.
  for (;;) {
    if (!d.next()) return false;
    std::string tag;
    d.word(tag, kTagWidth, "header tags", "");
    int status = 0;
    if (cut(tag, 10) == "Parameters") {
      TRNPARAMS(c, unit, n, status);
    } else if (cut(tag, 6) == "Inputs") {
      TRNINPUTS(c, unit, n, status);
    } else if (cut(tag, 11) == "Derivatives") {
      TRNDERIV(unit, status);
    } else if (cut(tag, 7) == "Outputs") {
      TRNOUTMAP(unit, n, status);
    } else if (cut(tag, 18) == "Additional-Outputs") {
      TRNADDOUT(c, unit, status);
    } else if (cut(tag, 4) == "*END" || cut(tag, 4) == "*end") {
      return true;
    } else {
      edisp(out(), "Illegal identifier  " + cut(tag, 30));
      return false;
    }
    if (status != 0) {
      // The section reader has already shown the file and its closing line; this flag keeps
      // TRNREAD from adding a second file error.
      failed_in_section = true;
      return false;
    }
  }
}

bool matrix_type_fits(int c, int n) {
  const int type = PlantNetwork.plant_matrix_type;
  // Types above 3 are taken one lower, so type 4 asks the same as type 3: m is 3 and each variable
  // type must be at least 20. For type 2 the floor is 10.
  const int m = type > 3 ? type - 1 : type;
  for (int k = 1; k <= n; ++k) {
    if (PlantNetwork.plant_node_state_index(c, k) < 10 * (m - 1)) {
      return matrix_fault(
          ff(" Plant matrix type ") + ff(type) + ff(" cannot be") + " established from",
          ff(" component ") + ff(c) + ff(" node ") + ff(k) + ff(" coefficient generator"));
    }
  }
  return true;
}

// The component's diagonal coefficients and its nodes from positions b and
// d on.
bool register_matrix(int c, int code, int n, int& b, int& d,
                     Array1<int, kMaxPlantComponents>& end_of_coefficients) {
  PlantNetworkType& p = PlantNetwork;
  // Both ranges are tested before the tables below are written, so a component that does not fit
  // leaves them and the positions b and d as they were.
  if (b < 1 || b + n - 1 > kMaxPlantCoefficients) {
    report_store_limit(CurrentFileName.name, "plant matrix coefficients", kMaxPlantCoefficients);
    return false;
  }
  if (d < 1 || d + n - 1 > kMaxPlantMatrixNodes) {
    report_store_limit(CurrentFileName.name, "plant matrix nodes", kMaxPlantMatrixNodes);
    return false;
  }
  p.plant_component_data(c, kPlantCodeColumn) = code;
  p.plant_component_data(c, kPlantTypeColumn) = code / 10;
  p.plant_component_data(c, kPlantFirstCoefficientColumn) = b;
  p.plant_component_data(c, kPlantNonZeroColumn) = n;
  p.plant_component_data(c, kPlantNodeCountColumn) = n;
  p.plant_component_data(c, kPlantFirstNodeColumn) = d;
  // One past the component's last coefficient: with b = 5 and n = 3 it is 8, where the next
  // component starts.
  end_of_coefficients[c] = b + n;
  for (int k = 1; k <= n; ++k) {
    // The n by n block is numbered row by row, so for n = 3 the diagonal falls at 1, 5 and 9. For
    // k = 2, 4 / 3 and 4 % 3 are both 1, which gives d + 1 for the row and the column alike.
    const int position = 1 + (k - 1) * (n + 1);
    const int row = b + k - 1;
    p.plant_coefficient_table(row, 1) = d + (position - 1) / n;
    for (int col = 2; col <= kPlantCoefficientColumns; ++col) {
      p.plant_coefficient_table(row, col) = d + (position - 1) % n;
    }
    p.plant_matrix_positions(c, k) = position;
  }
  b += n;
  d += n;
  return true;
}

// The network's connections into and out of component c against its nodes.
bool connections_fit(int c, int n) {
  const PlantNetworkType& p = PlantNetwork;
  std::vector<int> received(static_cast<std::size_t>(n) + 1, 0);
  const auto allowed = [&](int node) { return p.plant_node_connections(c, node); };
  for (int j = 1; j <= std::min(p.plant_connection_count, kMaxPlantConnections); ++j) {
    if (p.plant_conn_receiver[j] == c) {
      const int node = p.plant_conn_receiver_node[j];
      if (node < 1 || node > n || allowed(node) <= 0) {
        return matrix_fault(ff(" No receiving connection allowed") + " to component " + ff(c) +
                            ff(" , node ") + ff(node));
      }
      if (++received[static_cast<std::size_t>(node)] > allowed(node)) {
        return matrix_fault(ff(" Max. number of connections exceeded") + " for component " + ff(c) +
                            ff(", node ") + ff(node));
      }
    } else if (p.plant_conn_sender[j] == c && p.plant_conn_type[j] == 3) {
      // Here 0 alone is refused, so a node with -1 may send although it may not receive. A
      // connection that both leaves and enters c has been judged as a receiving one above.
      const int node = p.plant_conn_sender_node[j];
      if (node < 1 || node > n || allowed(node) == 0) {
        return matrix_fault(ff(" No connection allowed to component ") + ff(c) + ff(" , node ") +
                            ff(node));
      }
    }
  }
  return true;
}

}  // namespace

void TRNREAD(int c, int code, int& next_coefficient, int& next_node,
             Array1<int, kMaxPlantComponents>& end_of_coefficients, int& status) {
  // Failure is the preset, so each early return reports it; the end of a full read changes it to
  // 0.
  status = 1;
  if (++TrnsysComponentData.count > kMaxTrnsysComponents) {
    edisp(out(), ff(" Number of TRNSYS components more than the") +
                     " maximum value: " + ff(kMaxTrnsysComponents));
    edisp(out(), "TRNPMXT: unresolvable error on num of TRNSYS component");
    return;
  }
  const int unit = BaseFileUnit.unit + kTrnsysUnitOffset;
  std::string path = trnsys_file(c);
  int ier = 0;
  FREEUNIT(unit, ier);
  OPENSEQ(unit, path, 1, ier);
  if (ier != 0) {
    CurrentFileName.name = path;
    trnsys::file_error(" Error in TRNSYS input file.");
    return;
  }
  CurrentFileName.name = std::string(trim(path));
  DataLines d(unit, "TRNSYS Data File");
  int n = 0;
  bool failed_in_section = false;
  bool read = read_header(d, c, n) && read_sections(d, unit, c, n, failed_in_section);
  if (!read && !failed_in_section) trnsys::file_error(" Error in TRNSYS input file.");
  // The order matters. The type check comes before registration, so a misfit is not registered;
  // the connection check comes after it, so when that fails next_coefficient and next_node have
  // already moved on.
  read = read && matrix_type_fits(c, n) &&
         register_matrix(c, code, n, next_coefficient, next_node, end_of_coefficients) &&
         connections_fit(c, n);
  if (read) {
    for (int k = 1; k <= n; ++k) {
      // next_node already stands n past the component's start, so n is taken off again: from a
      // start of 5 with n = 3 it is 8, and rows 5, 6 and 7 are filled.
      PlantNetwork.plant_node_table(next_node - n + k - 1, 1) = c;
      PlantNetwork.plant_node_table(next_node - n + k - 1, 2) = k;
    }
    PlantNetwork.plant_component_data(c, kPlantMatrixFlagColumn) = 0;
    status = 0;
  }
  FREEUNIT(unit, ier);
}

}  // namespace halv
