#include "config/connections_file.h"

#include <string>
#include <string_view>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "config/connection_descriptions.h"
#include "model/model_description.h"

namespace halv {

namespace {


// Writes one line; a failed write is shown, the file closed, and false
// returned so that nothing more is written.
bool put(int unit, std::string_view line) {
  if (write_line(unit, line) == 0) return true;
  USRMSG(" ", "Problem writing data!", "W");
  int ier = 0;
  FREEUNIT(unit, ier);
  return false;
}

// A ground connection to a user-defined monthly profile that the model does
// not have.
bool unknown_ground_profile(int k) {
  return SurfaceConnections.boundary_type[k] == kBoundaryGround && SurfaceConnections.data_1[k] <= 0 &&
         SurfaceConnections.data_2[k] > GroundProfiles.temperature_count;
}

}  // namespace

void write_connections_file(int unit, int& status) {
  status = 0;
  const int count = ModelSize.connections;
  if (count < 1) return;
  std::string name = SurfaceConnections.file;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, name, 3, status);
  if (status != 0) return;

  std::string stamp;
  dstamp(stamp);
  // A failed write ends the file with status 1, so the caller never takes
  // a half-written connections file for a saved one.
  const auto failed = [&status, unit] {
    abandon_unit(unit);
    status = 1;
  };
  if (!put(unit, "*connections for " + std::string(trim_right(cut(ModelConfigFile.root,
                                                                      kRootNameWidth))))) {
    return failed();
  }
  if (!put(unit, "*Date " + fmt_A(stamp, kStampWidth))) return failed();
  if (!put(unit, fmt_I(count, 7) + "  # number of connections")) return failed();
  for (int k = 1; k <= count; ++k) {
    if (!put(unit, connection_file_line(k))) return failed();
    if (unknown_ground_profile(k)) {
      edisp(TerminalChannels.output, " ");
      edisp(TerminalChannels.output, "Ground connection referenced an unknown monthly profile!");
    }
  }
  if (flush_unit(unit) != 0) {
    USRMSG(" ", "Problem writing data!", "W");
    status = 1;
  }
  int ier = 0;
  CLOSESEQREPLACE(unit, status == 0, ier);
  if (ier != 0) status = 1;
}

}  // namespace halv
