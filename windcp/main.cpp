// ventora: wind pressure coefficients for the element sets of ENVBUILD in the
// current folder, written to qlx.cpdb. "-batch" asks nothing and writes the
// outcome to MSG.ERR.
#include <csignal>
#include <string_view>

#include "windcp/coefficient_sets.h"
#include "windcp/terminal.h"
#include "windcp/ventora_stores.h"

int main(int argc, char** argv) {
  // A write past a file size limit fails, and the run says so, instead of
  // ending the process half-way through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "-batch") {
      ventora::show("Usage: ventora [-batch]");
      return 1;
    }
    ventora::BatchMode = true;
  }
  return ventora::VENTORAMAIN();
}
