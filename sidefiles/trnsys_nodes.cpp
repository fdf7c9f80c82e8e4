// The TRNSYS component data store, the data file's name and its node count.
#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "networks/hooks.h"
#include "sidefiles/trnsys.h"
#include "sidefiles/trnsys_lines.h"

namespace halv {

TrnsysComponentDataType TrnsysComponentData;

namespace {
const StoreReset reset_trnsys{[] { TrnsysComponentData = {}; }};
constexpr int kTrnsysPathWidth = 72;
}  // namespace

namespace trnsys {

int out() { return TerminalChannels.output; }

bool file_error(std::string_view closing) {
  edisp(out(), cut("TRNSYS input file error: " + std::string(trim(CurrentFileName.name)),
                   kFeedbackLineWidth));
  edisp(out(), closing);
  return false;
}

// Compares the first two characters alone, so for the letters "TE" the codes "TE" and "te" pass,
// while the mixed "Te" fails.
bool unit_code_is(std::string_view code, std::string_view letters) {
  std::string lower(letters);
  // The shift to lower case holds for the capitals A to Z alone, which is what the callers pass.
  for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a');
  const std::string first = cut(code, 2);
  return first == letters || first == lower;
}

// Going back to position 0 makes the getters start at the front of the new line; otherwise they
// would go on from where the last line was left.
bool DataLines::next() {
  int status = 0;
  STRIPC(unit_, line_, 0, items_, 1, label_, status);
  pos_ = 0;
  return status == 0;
}

// An empty message keeps a failed read silent, for callers that judge the value themselves, as
// with the header tags.
bool DataLines::failed(std::string_view message) {
  if (!message.empty()) edisp(out(), message);
  return false;
}

bool DataLines::integer(int& value, int minimum, int maximum, std::string_view label,
                        std::string_view failure) {
  int status = 0;
  EGETWI(line_, pos_, value, minimum, maximum, "F", label, status);
  return status == 0 || failed(failure);
}

bool DataLines::free_integer(int& value, std::string_view label, std::string_view failure) {
  int status = 0;
  EGETWI(line_, pos_, value, 0, 0, "-", label, status);
  return status == 0 || failed(failure);
}

bool DataLines::real(float& value, std::string_view label, std::string_view failure) {
  int status = 0;
  EGETWR(line_, pos_, value, 0.0f, 0.0f, "-", label, status);
  return status == 0 || failed(failure);
}

bool DataLines::id(int expected, std::string_view label, std::string_view failure) {
  int value = 0;
  int status = 0;
  EGETWI(line_, pos_, value, expected, expected, "W", label, status);
  return status == 0 || failed(failure);
}

bool DataLines::word(std::string& value, int width, std::string_view label,
                     std::string_view failure) {
  int status = 0;
  // Cleared first so that a text left from an earlier read cannot pass the empty test below.
  value.clear();
  EGETW(line_, pos_, value, width, "W", label, status);
  return (status == 0 && !value.empty()) || failed(failure);
}

bool DataLines::phrase(std::string& value, int width, std::string_view label,
                       std::string_view failure) {
  int status = 0;
  EGETP(line_, pos_, value, width, "W", label, status);
  return (status == 0 && !value.empty()) || failed(failure);
}

std::string cannot_read(int item, std::string_view rest) {
  return " Cannot read " + fmt_I(item, 3) + std::string(rest);
}

}  // namespace trnsys

std::string trnsys_file(int number) {
  return cut("../trnsys/trnsysInput" + std::to_string(number) + ".txt", kTrnsysPathWidth);
}

// Skips lines until one is tagged "Nodes-Number" and takes the count from that same line.
// node_count keeps the caller's value when the file does not open or the tag is not found.
void TRNNODES(int number, int& node_count, int& status) {
  status = 0;
  const int unit = BaseFileUnit.unit + kTrnsysUnitOffset;
  std::string path = trnsys_file(number);
  // The caller may be in the middle of another file, so its name is kept here and put back at the
  // end.
  const std::string reading = CurrentFileName.name;
  int ier = 0;
  FREEUNIT(unit, ier);
  OPENSEQ(unit, path, 1, ier);
  bool found = false;
  if (ier == 0) {
    CurrentFileName.name = path;
    trnsys::DataLines lines(unit, "TRNSYS Data File");
    while (!found && lines.next()) {
      std::string tag;
      lines.word(tag, 32, "header tags", "");
      if (cut(tag, 12) != "Nodes-Number") continue;
      if (!lines.integer(node_count, 1, kMaxPlantNodes, " Number of nodes",
                         " Cannot read number of nodes.")) {
        break;
      }
      found = true;
    }
  }
  FREEUNIT(unit, ier);
  // Set again for the case where the open failed, so that the error line below names the data file
  // and not the caller's file.
  CurrentFileName.name = path;
  if (!found) {
    status = 1;
    trnsys::file_error(" Error in TRNSYS input file.");
  }
  CurrentFileName.name = reading;
}

}  // namespace halv
