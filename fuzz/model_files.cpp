// A model whose configuration names a file of every kind, converted to DXF,
// with one of its files replaced by the input. The input's first line names
// the file it replaces (one of the slots below, so that one corpus and one
// dictionary reach every reader of the model); the rest is that file's
// content. An input whose first line names no slot is passed over.
//
// The conversion reads the configuration, the flow network (any of its
// three forms: columns, tagged or graphic, told apart by its first line),
// the contaminants, the plant network with its components database, the
// temporal file and the side files. The files it only names (a zone's
// operations, the control file, the electrical network, the AIM-2
// infiltration) are then read by their own readers in the model the run
// has read, as the model's other programs read them.
#include <string>
#include <string_view>

#include "common/run_stores.h"
#include "control/control_reader.h"
#include "fuzz/harness.h"
#include "networks/electrical_network.h"
#include "operations/operations_reader.h"
#include "sidefiles/aim2.h"

namespace {

using halv::fuzz::File;

// The unit the follow-on readers read on, as the model's lists read them.
int reader_unit() { return halv::BaseFileUnit.unit + 1; }

struct Slot {
  std::string_view name;
  std::string_view file;     // in the work folder
  std::string_view fixture;  // the model's own content
  void (*follow_on)();       // the reader of a file the conversion only names
};

void read_operations() {
  int status = 0;
  halv::EROPER(1, halv::TerminalChannels.output, reader_unit(), 1, status);
}
void read_control() {
  int status = 0;
  halv::EZCTLR(reader_unit(), 1, halv::TerminalChannels.output, status);
}
void read_electrical() { halv::ENETREAD('Q'); }
void read_infiltration() {
  int status = 0;
  halv::AIM2_readin(status);
  if (status == 0) halv::AIM2_presim();
}

constexpr Slot kSlots[] = {
    {"cfg", "model/cfg/example.cfg", "tests/fixtures/convert/every_file_kind.cfg", nullptr},
    {"opr", "model/zones/office.opr", "tests/fixtures/operations/office_v30.opr", read_operations},
    {"ctl", "model/ctl/example.ctl", "tests/fixtures/control/every_domain.ctl", read_control},
    {"net", "model/nets/example.net", "tests/fixtures/networks/office.afn", nullptr},
    {"ctm", "model/nets/example.ctm", "tests/fixtures/networks/office.ctm", nullptr},
    {"pln", "model/nets/example.pln", "tests/fixtures/networks/plant_cdb.pln", nullptr},
    {"cdb", "model/dbs/components.cdb", "tests/fixtures/networks/components.cdb", nullptr},
    {"enf", "model/nets/example.enf", "tests/fixtures/networks/office.enf", read_electrical},
    {"tdf", "model/tdf/example.tdf", "tests/fixtures/operations/every_type.tdf", nullptr},
    {"ipv", "model/msc/example.ipv", "tests/fixtures/sidefiles/office.ipv", nullptr},
    {"ncm", "model/doc/example.ncm", "tests/fixtures/sidefiles/office.ncm", nullptr},
    {"fmi", "model/nets/example.fmi", "tests/fixtures/sidefiles/office.fmi", nullptr},
    {"agt", "model/nets/example.agt", "tests/fixtures/sidefiles/office.agt", nullptr},
    {"aim", "model/msc/example.aim", "tests/fixtures/sidefiles/house.aim", read_infiltration},
};

// The model's files beside the example's zones, read once.
const std::vector<std::string>& model_contents() {
  static const std::vector<std::string> contents = [] {
    std::vector<std::string> c;
    for (const Slot& slot : kSlots)
      c.push_back(halv::fuzz::project_file(std::string(slot.fixture)));
    return c;
  }();
  return contents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input = halv::fuzz::text(data, size);
  const std::size_t end = input.find('\n');
  if (end == std::string_view::npos) return 0;
  const std::string_view name = input.substr(0, end);
  const std::string_view content = input.substr(end + 1);
  const Slot* chosen = nullptr;
  std::vector<File> files;
  for (std::size_t i = 0; i < std::size(kSlots); ++i) {
    const Slot& slot = kSlots[i];
    const bool replaced = slot.name == name;
    if (replaced) chosen = &slot;
    files.emplace_back(std::string(slot.file), replaced ? content : model_contents()[i]);
  }
  if (chosen == nullptr) return 0;
  halv::fuzz::run_morphel(
      {"-if", "halv", "-in", "model/cfg/example.cfg", "-of", "dxf", "-out", "m.dxf"}, files, true);
  if (chosen->follow_on != nullptr) halv::fuzz::run_in_work(chosen->follow_on, content.size());
  return 0;
}
