// Saving the model's flow network in the form its type index calls for.
#include <filesystem>
#include <string>

#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "dialogue/ask_choice.h"
#include "model/model_description.h"
#include "model/network_stores.h"
#include "networks/flow_network.h"
#include "networks/flow_reading.h"
#include "networks/network_files.h"

namespace halv {

namespace {

using Writer = bool (*)(int unit);

// Whether the file may be written where its full name points: inside the
// model's folder tree (the parent of the configuration's folder), through no
// link, it may; elsewhere (or at a link) only when the user agrees, which a
// script run cannot.
bool target_allowed(const std::string& name, const std::string& full) {
  const std::string why = outside_model_reason(full);
  if (why.empty()) return true;
  if (TerminalMode.mode == kScriptMode) {
    USRMSG("Flow network file not written (" + why + "):", name, "W");
    return false;
  }
  int answer = 0;
  EASKOK("Flow network file " + name + " is " + why + ".", "Write it anyway?", answer, 0);
  return answer == 1;
}

// Writes one file with the writer: 0, the opening status, or 1 when the
// target is not allowed, the write failed (reported by the writer) or the
// new file could not replace the old one; the old file then stays.
int write_file(const std::string& name, Writer writer) {
  if (file_name_unset(name)) return -301;
  std::string given = name;
  std::string full;
  int flag = 0;
  addpath(given, full, flag);
  if (!target_allowed(name, full)) return 1;
  const int unit = BaseFileUnit.unit + 6;
  ReplacementFile file(full);
  const int st = file.open(unit);
  if (st != 0) {
    edisp(TerminalChannels.output, " Problem opening " + name + "!");
    return st;
  }
  if (!writer(unit)) {
    file.abandon(unit);
    return 1;
  }
  if (!file.commit(unit)) {
    edisp(TerminalChannels.output, " Could not replace " + name + "!");
    return 1;
  }
  return 0;
}

// The column-form companion of a tagged network file: its name with the
// extension ".afn".
std::string companion_name(const std::string& name) {
  std::filesystem::path p(name);
  p.replace_extension(".afn");
  return p.string();
}

}  // namespace

void MFSAVE(int& ier) {
  FlowSolverPreferencesType& p = FlowSolverPreferences;
  const std::string name(trim(FlowNetworkFile.file));
  ier = file_name_unset(name) ? -301 : 0;
  if (ier != 0) return;
  switch (FlowNetworkFile.type) {
    case 1:
      p.preferences_given = 0;
      ier = write_file(name, flow_reading::write_column_form);
      break;
    case 2:
      p.preferences_given = 1;
      break;
    case 3: {
      p.preferences_given = 1;
      ier = write_file(name, flow_reading::write_tagged_form);
      if (ier != 0) break;
      const std::string companion = companion_name(name);
      if (companion == name) {
        edisp(TerminalChannels.output,
              " The column-form copy would replace the network file; not written.");
        break;
      }
      write_file(companion, flow_reading::write_column_form);
      FlowNetworkFile.type = 3;
      break;
    }
    default:
      break;
  }
}

}  // namespace halv
