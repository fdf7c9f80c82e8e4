// The constructions databases: the input stands for one database of the
// installation while the example model is exported to VRML, which loads the
// materials, multilayer constructions and optics databases and looks up
// every construction's optical set.
#pragma once

#include <string>

#include "fuzz/harness.h"

namespace halv::fuzz {

inline void run_with_database(const std::string& installed, const uint8_t* data, std::size_t size) {
  static const bool defaults = [&installed] {
    use_defaults({{(stage() / "databases" / installed).string(), (work() / "in.db").string()}});
    return true;
  }();
  (void)defaults;
  run_morphel({"-if", "halv", "-in", "model/cfg/example.cfg", "-of", "vrml", "-out", "m.wrl"},
              {{"in.db", text(data, size)}}, true);
}

}  // namespace halv::fuzz
