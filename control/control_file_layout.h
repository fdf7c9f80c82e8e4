// What the control file reader and writer share: the domain sections' tags
// and the number of sensor and actuator items each domain keeps.
#pragma once

#include <string_view>

#include "model/control_stores.h"

namespace halv {

inline constexpr int kControlCommentColumn = 28;

struct ControlSection {
  ControlDomain domain;
  std::string_view header;   // the header line the writer writes
  std::string_view doc_tag;  // with its trailing blank; empty: no tag
  int sensors;               // sensor items written per loop
  int actuators;             // actuator items written per loop
  bool doc_at_least_one;     // a blank documentation is written as one blank
};

const ControlSection& control_section(ControlDomain domain);

}  // namespace halv
