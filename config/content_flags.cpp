/*
 * Works out what kinds of content the current model has and shows the help for one category
 * letter. MDLFLAGS turns the stores' file names, counts and flags into small integers. CATPOPUP
 * has them worked out afresh on each call, lets popup_for choose tags and text from them, then
 * registers the hooks and shows the text through HelpBuffer. The stores must therefore already
 * hold the model when CATPOPUP is called.
 */
#include "config/content_flags.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "common/hooks.h"
#include "dialogue/help_texts.h"
#include "model/control_stores.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "model/sidefiles_stores.h"

namespace halv {

namespace {

// Tests just the prefix, so a name beginning UNKNOWN, the mark that CLRMODEL leaves, means no
// file. An empty name passes as named, so a store that has no file must hold UNKNOWN.
bool named(std::string_view file) { return !file.starts_with("UNKNOWN"); }

// A zone's CFD domain file: not blank in its first two characters and not
// beginning "UNKN".
bool cfd_domain(std::string_view file) {
  return !is_blank(cut(file, 2)) && !file.starts_with("UNKN");
}

// A ground topology file settles the answer at once; otherwise one obstruction block in any zone,
// numbered from 1, is enough.
int site_indicator() {
  if (named(GroundTopologyFile.file)) return 1;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (ObstructionBlocks.count[z] > 0) return 1;
  }
  return 0;
}

// Adds 2 to the network's 0 or 1, so both facts stay readable: a CFD domain alone gives 0 + 2 = 2,
// with a network 1 + 2 = 3. Returning at the first domain keeps the 2 from being added twice.
int fluid_flow_indicator() {
  int flow = FlowNetworkFile.type > 0 ? 1 : 0;
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (cfd_domain(ZoneOptionalFiles.cfd[z])) return flow + 2;
  }
  return flow;
}

// Starts from the two model-wide facts, then folds in moisture zone by zone. Special materials
// alone start at 3, and the first moist zone makes that 4; with neither fact, the first moist zone
// gives 2 and later ones leave it there. The value 4 means at least two kinds, without saying
// which.
int conduction_indicator() {
  const bool conduction = ZoneOptionalFiles.conduction_3d_model != 0;
  const bool special = ModelSideFiles.special_materials.given >= 1;
  int value = conduction ? (special ? 4 : 1) : (special ? 3 : 0);
  for (int z = 1; z <= ModelSize.zones; ++z) {
    if (ZoneOptionalFiles.moisture[z] == 0) continue;
    if (value == 0) value = 2;
    if (value == 1 || value == 3) value = 4;
  }
  return value;
}

// A category's help: the hook tags, the lines and the title they show under.
struct Popup {
  std::vector<const char*> tags;
  std::vector<std::string> lines;
  // Null marks a category with hooks but no text; CATPOPUP then stops before the help display.
  const char* title = nullptr;
};

// Reports the loops held, not the control file that opens the category, so a named file without
// loops still gives " Zones - no control included."
std::string control_line(const char* domain, const ControlLoopSet& loops) {
  return std::string(" ") + domain +
         (loops.loop_count >= 1 ? " - control included." : " - no control included.");
}

// The help of the category of letter for the current model; false when the
// model has no content in that category.
bool popup_for(char letter, const ModelContentIndicators& m, Popup& p) {
  // The letter picks the category and its indicator decides whether there is content. On the paths
  // that return false p is left as it came, so the caller must not use it then.
  switch (letter) {
    case 'r':
      p = {{"****"},
           {"The current model has only been registered and there",
            "are no zones, controls or systems defined."},
           "registration button popup"};
      return true;
    case 's':
      if (m.site != 1) return false;
      p = {{"FSIT"},
           {"The model includes solar obstructions and/or ground", "topology."},
           "site button popup"};
      return true;
    case 'z':
      if (m.zones <= 0) return false;
      p = {{"FZON"}, {}, nullptr};
      return true;
    case 'n': {
      const std::vector<std::string> network = {"The model includes an air or water flow network.",
                                                "Details are found in the network interface or the",
                                                "model contents reports."};
      std::vector<std::string> lines;
      if (m.fluid_flow == 1) {
        lines = network;
        lines.emplace_back("The model does not include CFD domains.");
        p = {{"FNET"}, lines, "Fluid flow button popup"};
      } else if (m.fluid_flow == 2) {
        p = {{"FDFS", "FNET"},
             {"The model does not include a flow network.",
              "The model includes one or more CFD domains."},
             "Fluid flow button popup"};
      } else if (m.fluid_flow == 3) {
        lines = network;
        lines.emplace_back("The model also includes one or more CFD domains.");
        p = {{"FDFS", "FNET"}, lines, "Fluid flow button popup"};
      } else {
        return false;
      }
      return true;
    }
    case 'e':
      if (m.electrical != 1) return false;
      p = {{"FELN"},
           {"The model includes an electrical power network and",
            "has the potential to simulate power flows between",
            "the grid, generating components and electrical demands",
            "associated with lighting and small power devices."},
           "electrical button popup"};
      return true;
    case 'c':
      if (m.controls != 1) return false;
      p = {{"FCTL"},
           {"The model includes environmental controls related to", "the following domains:",
            control_line("Zones", BuildingControlLoops), control_line("Plant", PlantControlLoops),
            control_line("Flow", FlowControlLoops), control_line("Global", GlobalControlLoops)},
           "control button popup"};
      return true;
    case 't':
      // The cases set tags and lines and share the title set after the switch, so a new case needs
      // its break to reach it. An indicator of 0 takes the default and returns false.
      switch (m.conduction) {
        case 1:
          p.tags = {"F3DC"};
          p.lines = {"The model includes zones with 2D or 3D conduction",
                     "gridding. These facilities are managed by the",
                     "Halvetra module.",
                     "The model does not include materials with moisture",
                     "properties.",
                     "The model does not include adaptive materials such as",
                     "PV modules and electrochromic glazing."};
          break;
        case 2:
          p.tags = {"FMOI"};
          p.lines = {"The model does not include 2D or 3D conduction.",
                     "The model includes materials and surfaces with moisture",
                     "attributes and has the potential to assess moisture",
                     "transport.",
                     "The model does not include adaptive materials such as",
                     "PV modules and electrochromic glazing."};
          break;
        case 3:
          p.tags = {"FSPM"};
          p.lines = {"The model does not include 2D or 3D conduction.",
                     "The model does includes adaptive materials such as",
                     "PV modules and electrochromic glazing.",
                     "The model does not include materials with moisture", "properties."};
          break;
        case 4:
          p.tags = {"F3DC", "FSPM", "FMOI"};
          p.lines = {"The model includes zones with 2D or 3D conduction",
                     "gridding.",
                     "The model also includes materials and surfaces with",
                     "mosture attributes and has the potential to assess",
                     "moisture transport.",
                     "The model also includes adaptive materials such as",
                     "PV modules and electrochromic glazing."};
          break;
        default:
          return false;
      }
      p.title = "3D conduction button popup";
      return true;
    case 'p':
      if (m.hvac != 1) return false;
      p = {{"FPLN"}, {"The model includes HVAC via a component network."}, "HVAC button popup"};
      return true;
    case 'a':
      if (m.automation != 1) return false;
      p = {{"FSIM"},
           {"The model includes scripts or simulation parameter",
            "set definitions to automate assessments."},
           "Automation button popup"};
      return true;
    default:
      return false;
  }
}

}  // namespace

void MDLFLAGS(ModelContentIndicators& indicators) {
  ModelContentIndicators& m = indicators;
  // A yes or no flag taken from the configuration type, not a number of zones; ModelSize.zones
  // plays no part in it.
  m.zones = (ConfigurationType.type == 1 || ConfigurationType.type == 3) ? 1 : 0;
  m.site = site_indicator();
  m.fluid_flow = fluid_flow_indicator();
  m.controls = named(ModelControlFile.file) ? 1 : 0;
  m.hvac = named(PlantNetworkFile.file) ? 1 : 0;
  m.electrical = ElectricalNetworkFile.given != 0 ? 1 : 0;
  m.conduction = conduction_indicator();
  // A single parameter set does not count as automation; without a named indicator file it takes
  // at least two.
  m.automation = (named(IpvDefinition.file) || SimulationParameterSets.count > 1) ? 1 : 0;
}

void CATPOPUP(char letter) {
  int help_lines = 0;
  gethelptext("tavn_misc", "cfg_button_press", help_lines);
  ModelContentIndicators indicators;
  MDLFLAGS(indicators);
  Popup popup;
  // Leaving here means that an unknown letter, or a category without content, registers no hook
  // and shows no help.
  if (!popup_for(letter, indicators, popup)) return;

  int state = letter == 'r' ? 0 : 1;
  int caller_state = 0;
  for (const char* tag : popup.tags) REGBUTHOOK(state, tag, caller_state);
  if (popup.title == nullptr) return;
  int count = 0;
  // The buffer is filled from index 1, so the increment comes first and count ends as the number
  // of lines to show: the two registration lines go to 1 and 2.
  for (const std::string& line : popup.lines) HelpBuffer.line[++count] = cut(line, kHelpLineWidth);
  int status = 0;
  EHELPD(popup.title, count, "-", 0, 0, status);
}

}  // namespace halv
