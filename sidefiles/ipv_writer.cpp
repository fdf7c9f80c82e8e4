#include "sidefiles/ipv_writer.h"

#include "common/files.h"
#include "common/messages.h"

namespace halv {

// The definition's own file format is not written by this program yet: the
// user is told that the named file was not written, and nothing is opened.
void IPVWRITE(int unit, std::string& file, std::string_view mode) {
  int ier = 0;
  FREEUNIT(unit, ier);
  if (mode != "ipv") return;
  LUSRMSG("Performance indicator file not written (not supported yet):", std::string_view(file), "W");
}

}  // namespace halv
