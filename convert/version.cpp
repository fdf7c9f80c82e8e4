/*
 * Prints an application's greeting and, on request, its build facts. HalvetraVersion checks the
 * mode, looks the application code up in a fixed table for its title, writes the welcome line, and
 * goes on to the platform, compilers and libraries only for details. The platform and release
 * strings are macros settled at compile time, which the build can define beforehand. RELEASETEXT
 * gives the release text alone.
 */
#include "convert/version.h"

#include <array>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/program_stop.h"
#include "common/store_reset.h"
#include "dialogue/exports.h"
#include "dialogue/terminal_mode.h"
#include "reporting/rep_available.h"

// Build facts; the build may pass its own values.
#ifndef HALV_BUILD_ARCH
#if defined(__x86_64__)
#define HALV_BUILD_ARCH "x86_64"
#elif defined(__aarch64__)
#define HALV_BUILD_ARCH "aarch64"
#elif defined(__i386__)
#define HALV_BUILD_ARCH "i686"
#else
#define HALV_BUILD_ARCH "unknown"
#endif
#endif
#ifndef HALV_BUILD_OS
#if defined(__linux__)
#define HALV_BUILD_OS "Linux"
#else
#define HALV_BUILD_OS "Unix"
#endif
#endif
#ifndef HALV_BUILD_KERNEL
#define HALV_BUILD_KERNEL "unknown"
#endif
#ifndef HALV_RELEASE
// A value passed by the build has to be a string literal, quotes included, because kReleaseText
// joins it to its neighbours at compile time.
#define HALV_RELEASE "1.0"
#endif

namespace halv {

namespace {

// Kept from one call to the next: 1 after "details", 0 after "summary".
int details_flag = 0;

const StoreReset reset_details{[] { details_flag = 0; }};

struct Application {
  std::string_view code;   // 8 characters
  std::string_view title;  // 72 characters
};

// The row count is written out and has to follow the table: too small a number does not compile,
// and too large a one leaves rows with an empty code and title at the end.
constexpr std::array<Application, 22> kApplications = {{
    {"prj", "Project manager"},
    {"bld", "Simulator"},
    {"res", "Results analysis"},
    {"clm", "Climate database manager"},
    {"mld", "Mould analysis"},
    {"pdb", "Plant components database manager"},
    {"ish", "Shading and insolation analyser"},
    {"vew", "Viewfactor calculator"},
    {"dfs", "CFD domain editor"},
    {"net", "Network graphic editor"},
    {"morphel", "Data conversion utility"},
    {"ventora", "Wind pressure coefficient calculator"},
    {"mrt", "Radiant temperature analysis"},
    {"ecnv", "Model format converter"},
    {"grd", "Ground temperature calculator"},
    {"tdf", "Temporal data manager"},
    {"pro", "Event profiles database manager"},
    {"c2e", "Climate import utility"},
    {"cfg", "Configuration editor"},
    {"e2r", "Radiance scene generator"},
    {"aco", "Acoustic analysis"},
    {"plt", "Plant network simulator"},
}};

// The compiler's date text has 11 characters, so the default release gives 7 + 11 = 18 of the 30.
constexpr std::string_view kReleaseText = HALV_RELEASE " of " __DATE__;  // 30 characters
constexpr std::string_view kCompilers[3] = {"gcc " __VERSION__, "g++ " __VERSION__, "none"};

void show(int channel, std::string_view line) { edisp(channel, cut(line, 124)); }

}  // namespace

void RELEASETEXT(std::string& text) {
  // With the default release this makes 8 + 18 + 1 = 27 characters, within the 38 allowed.
  text = cut("Release " + std::string(trim(cut(kReleaseText, 30))) + ".", 38);
}

void HalvetraVersion(std::string_view mode, std::string_view app_code, int channel) {
  const std::string code = cut(app_code, 8);
  const std::string how = cut(mode, 16);
  // Modes are told apart by their first letters. A silent call passes the check but leaves
  // details_flag as the call before it did; any other word stops the program with the failure
  // status.
  if (how.starts_with("details")) {
    details_flag = 1;
  } else if (how.starts_with("summary")) {
    details_flag = 0;
  } else if (!how.starts_with("silent")) {
    stop_program(kFailureStatus, " Argument to HalvetraVersion must be 'summary' or 'details'");
  }

  // A code that is not in the table leaves the title empty, and the greeting is written all the
  // same.
  std::string title;
  for (const Application& app : kApplications) {
    if (same_text(trim(app.code), trim(code))) {
      title = std::string(app.title);
      break;
    }
  }
  const std::string release(trim(cut(kReleaseText, 30)));
  if (TerminalMode.mode == kGraphicMode) {
    show(channel, "Welcome to the " + title + " of Halvetra.");
  } else {
    show(channel, "Welcome to the " + title + " of Halvetra " + release + ".");
  }
  if (!how.starts_with("details")) return;

  show(channel, " ");
  show(channel, "Halvetra is a collaborative effort of the Halvetra development team,");
  show(channel, "as listed at the project's home page and in the suite's documentation.");

  if (details_flag == 1) {
    std::string library;
    GLIBNAME(library);
    show(channel, " ");
    show(channel, "Build information:");
    show(channel, "  Platform -         " + std::string(HALV_BUILD_ARCH) + ":" + HALV_BUILD_OS +
                      ":" + HALV_BUILD_KERNEL);
    // Each name is trimmed after the cut to 32 characters, so the slashes join them without
    // blanks.
    show(channel, "  Compilers -        " + std::string(trim(cut(kCompilers[0], 32))) + "/" +
                      std::string(trim(cut(kCompilers[1], 32))) + "/" +
                      std::string(trim(cut(kCompilers[2], 32))));
    show(channel, "  Graphics library - " + cut(library, 3));
    show(channel, std::string("  XML output -       ") +
                      (rep_available() == 1 ? "Supported" : "Unsupported"));
    if (QUORVACT() == 1) show(channel, "  Quorv extensions -  Active");
  }
}

}  // namespace halv
