/*
 * Saves the feedback history or the current view to a file in graphic mode, and keeps values that
 * pass between the program and its graphics library. Both exports ask for a file name through
 * ask_export_file and differ there only in their ExportTexts. The text export then appends the
 * history to the file line by line, while the image export runs the grab command with the file as
 * last argument. The other routines mostly store their arguments in the three global stores
 * defined below, in TerminalMode and in ViewChangeFlags.
 */
#include "dialogue/exports.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/environment.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "dialogue/ask_choice.h"
#include "dialogue/ask_file.h"
#include "dialogue/help_texts.h"
#include "dialogue/terminal_mode.h"
#include "dialogue/view_options.h"
#include "model/model_description.h"
#include "x11/boxes_layout.h"

namespace halv {

WindowSideCopiesType WindowSideCopies;
GraphicViewportType GraphicViewport;
FontIndicesType FontIndices;

namespace {

// Each reset assigns a newly built value, so the default member values in the header are also the
// values after a reset. The resets stand after the stores because objects in one source file are
// constructed in the order of their definition.
const StoreReset reset_window_side_copies{[] { WindowSideCopies = {}; }};
const StoreReset reset_graphic_viewport{[] { GraphicViewport = {}; }};
const StoreReset reset_font_indices{[] { FontIndices = {}; }};

// The texts in which the two exports differ.
struct ExportTexts {
  // Help topic, looked up under "lib"; the help then serves both the folder question and the
  // file-name prompt.
  std::string_view topic;
  // Joined straight to the root name or user name, so it has to bring its own dot.
  std::string_view extension;
  // Asked only when the model lies in a folder other than the current one.
  std::string_view remote_question;
  std::string_view remote_choice;
  std::string_view prompt1;
  std::string_view prompt2;
  // Default offered by the file-name prompt; it is separate from the proposed name, which is built
  // from the model's root name or the user name.
  std::string_view default_answer;
  std::string_view error_text;
};

constexpr ExportTexts kTextExport{
    "write_current_text", ".txt",       "You are working in a remote  folder.",
    "use remote  folder", " ",          "Export file name?",
    "textbuffer.txt",     "buffer file"};

constexpr ExportTexts kImageExport{"invoke_proforma",
                                   ".gif",
                                   "You are working in a remote model folder.",
                                   "use remote model folder",
                                   "Export image file name?",
                                   " ",
                                   "currentview.gif",
                                   "image file"};

// This build runs on Unix-like systems.
constexpr std::string_view kSeparator = "/";

void show(std::string_view line) { edisp(TerminalChannels.output, line); }

// Asks for the export file, proposing a name in the model's folder (or the
// home folder for a read-only model). Returns false when the user cancels.
bool ask_export_file(const ExportTexts& texts, std::string& answer) {
  // Each pass builds a proposal and asks for the name. Only a cancel or a usable answer leaves the
  // loop, so a failed or blank answer brings the folder question back as well.
  const std::string sep(kSeparator);
  std::string user;
  GETUSER(user, 24);
  int help_lines = 0;
  gethelptext("lib", texts.topic, help_lines);

  const std::string root(trim_right(ModelConfigFile.root));
  const std::string folder(trim_right(ModelFolder.folder));
  std::string proposed;
  for (;;) {
    if (ModelReadOnlyFlag.flag != 0) {
      // A read-only model without a root name takes the user name instead. With home folder
      // "/home/ann", user "ann" and a blank root, the text export proposes "/home/ann/ann.txt".
      const std::string owner =
          is_blank(columns(ModelConfigFile.root, 1, 2)) ? std::string(trim_right(user)) : root;
      proposed =
          std::string(trim_right(HomeFolder.folder)) + sep + owner + std::string(texts.extension);
      show(" ");
    } else if (folder.empty() || folder == "./") {
      // The model is already in the current folder, so there is no choice of folder to offer.
      proposed = "./" + root + std::string(texts.extension);
    } else {
      show(" ");
      show("The current path is: " + folder);
      int pick = 0;
      CHOOSE3(texts.remote_question, "Options:", texts.remote_choice, "use local folder", "cancel",
              pick, help_lines);
      // With folder "/work/house" and root "villa", the image export proposes
      // "/work/house/villa.gif" for the first choice and "./villa.gif" for the second.
      if (pick == 1) proposed = folder + sep + root + std::string(texts.extension);
      if (pick == 2) proposed = "./" + root + std::string(texts.extension);
      if (pick == 3) return false;
    }
    int status = 0;
    ASKFILE(proposed, texts.prompt1, texts.prompt2, texts.default_answer, answer, texts.error_text,
            status, help_lines);
    // Status -3 is the cancel. Any other status but 0, or an answer whose first two characters are
    // blank, goes round the loop again.
    if (status == -3) return false;
    if (status == 0 && !is_blank(columns(answer, 1, 2))) return true;
  }
}

// Opens the export file for appending (created when it is not there).
// Returns 0 or the failure's status; an existing file that the user may not
// write counts as refused for lack of permission.
int open_for_append(int unit, const std::string& name) {
  // The write permission is tested before the open, so a file that could be opened for reading
  // alone is refused here and not at the first write.
  if (reachable_file(name) && access(name.c_str(), W_OK) != 0) return EACCES;
  UnitOpen how;
  how.status = UnitStatus::Unknown;
  if (int rc = open_unit(unit, name, how)) return rc;
  std::string line;
  int rc = 0;
  // Reading up to the end leaves the unit behind the last record, so that the next write adds to
  // the file. Reaching the end is therefore the success case, and any other status is a real read
  // failure.
  while ((rc = read_line(unit, line)) == 0) {
  }
  return rc == kIoEnd ? 0 : rc;
}

void write_history(const std::string& name) {
  // The unit is closed first in case an earlier use left it open.
  const int unit = BaseFileUnit.unit + 1;
  close_unit(unit);
  if (int rc = open_for_append(unit, name)) {
    close_unit(unit);
    USRMSG(is_permission_status(rc) ? "Permissions open/write dump file..."
                                    : "Could not open/write dump file...",
           std::string_view(name), "W");
    return;
  }
  // A history of one line or none adds nothing to the file.
  const int lines = FeedbackHistory.count > 1 ? FeedbackHistory.count : 0;
  // The history counts its lines from 1.
  for (int i = 1; i <= lines; ++i) {
    // The line is padded to its recorded length, which brings back trailing blanks: a text of 7
    // characters with length 10 is written with 3 blanks after it.
    const std::string record =
        pad(FeedbackHistory.line[i], static_cast<std::size_t>(FeedbackHistory.length[i]));
    if (int rc = write_line(unit, record)) {
      // The first failed write ends the export after one warning. Lines written before it are not
      // taken back, and the unit is still closed below.
      USRMSG(is_permission_status(rc) ? "Permissions for append to dump file "
                                      : "Could not append to dump file ",
             std::string_view(name), "W");
      break;
    }
  }
  close_unit(unit);
}

}  // namespace

// A cancel returns before any file is opened, so nothing is created.
void EXPORTTXT() {
  if (TerminalMode.mode != kGraphicMode) return;
  std::string answer;
  if (!ask_export_file(kTextExport, answer)) return;
  write_history(std::string(trim_right(answer)));
}

void EXPORTIMG() {
  if (TerminalMode.mode != kGraphicMode) return;
  std::string answer;
  if (!ask_export_file(kImageExport, answer)) return;
  // The grab command comes whole from the preferences; the image file is one
  // argument of its own, never part of a command line. A blank command is no
  // grab command at all, as the preferences reader records it.
  std::vector<std::string> args = command_words(GrabCommand.command);
  // Without this word the image file would become the first argument and so take the place of the
  // command.
  if (args.empty()) args.push_back("UNKNOWN");
  args.emplace_back(trim_right(answer));
  RUNTASK(args, "-");
}

void GRSETUP(int dialogue_font, int feedback_font, int menu_font, int left_x, int right_x,
             int top_y, int bottom_y, int width, int height, int feedback_lines) {
  // The values go in by position, so their order must match the fields of FontIndicesType.
  FontIndices = {dialogue_font, feedback_font, menu_font};
  // The menu width is the one viewport field not set here; it keeps its earlier value.
  GraphicViewport.left_x = left_x;
  GraphicViewport.right_x = right_x;
  GraphicViewport.top_y = top_y;
  GraphicViewport.bottom_y = bottom_y;
  GraphicViewport.width = width;
  GraphicViewport.height = height;
  TerminalMode.page_length = feedback_lines;
  TerminalMode.lines_left = 1;
  ViewChangeFlags.redraw = 1;
}

void IMGBTNPICK(int zones) {
  // A different zone count is only reported; the view options open all the same.
  if (zones != ImageZones.count) show("Mismatch between inpk and nzg.");
  int status = 0;
  VIEWOPTS("B", status);
  if (status != 0) show("Problem after image button pick.");
}

// Outside graphic mode there is no window whose frame could be redrawn.
void REDRAWGB() {
  if (TerminalMode.mode == kGraphicMode) win3dredraw();
}

void GLIBNAME(std::string& name) {
  // The name is padded first so that three characters exist to be replaced: "" becomes "X11", and
  // "abcdef" becomes "X11def".
  if (name.size() < 3) name.resize(3, ' ');
  name.replace(0, 3, "X11");
}

void setmodelids(std::string_view root, std::string_view model_folder, std::string_view home_folder,
                 std::string_view images_folder, std::string_view documents_folder, int read_only,
                 int zones, int connections) {
  // Each text is cut to its width before it is trimmed, because the cut itself can leave blanks at
  // the end.
  WindowSideCopies.model_root = trimmed_or_blank(cut(root, 32));
  WindowSideCopies.model_folder = trimmed_or_blank(cut(model_folder, 72));
  WindowSideCopies.home_folder = trimmed_or_blank(cut(home_folder, 72));
  WindowSideCopies.images_folder = trimmed_or_blank(cut(images_folder, 24));
  WindowSideCopies.documents_folder = trimmed_or_blank(cut(documents_folder, 24));
  WindowSideCopies.read_only = read_only;
  WindowSideCopies.zones = zones;
  WindowSideCopies.connections = connections;
}

void setdrawvals(float r1, float r2, float r3, float r4, float r5, float r6, float r7, int i1,
                 int i2, int i3, int i4, int i5, int i6, int i7, int i8, int i9, float r8, int i10,
                 int i11, int i12, int i13, int i14) {
  // r8 arrives after i9 in the argument list but is stored as the eighth real; i10 to i14 follow
  // i9 without a gap. The local arrays count from 0 and the stores from 1, hence the i - 1 below.
  const float reals[kDrawReals] = {r1, r2, r3, r4, r5, r6, r7, r8};
  const int integers[kDrawIntegers] = {i1, i2, i3, i4, i5, i6, i7, i8, i9, i10, i11, i12, i13, i14};
  for (int i = 1; i <= kDrawReals; ++i) WindowSideCopies.draw_reals[i] = reals[i - 1];
  for (int i = 1; i <= kDrawIntegers; ++i) WindowSideCopies.draw_integers[i] = integers[i - 1];
}

void setlistsize(int size_1, int size_2) {
  // New sizes leave the items already stored in list_item as they are.
  WindowSideCopies.list_size_1 = size_1;
  WindowSideCopies.list_size_2 = size_2;
}

void setlistitem(int position, int value) { WindowSideCopies.list_item[position] = value; }

// The graphics library's placeholders: they have nothing to do.
void NOOP() {}
void NOOP2() {}

}  // namespace halv
