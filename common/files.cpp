#include "common/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "common/feedback.h"
#include "common/file_questions.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/program_stop.h"
#include "common/run_files.h"
#include "common/run_stores.h"
#include "common/units.h"

namespace halv {

std::string outside_model_reason(const std::string& full_name,
                                 const std::function<void()>& inside) {
  namespace fs = std::filesystem;
  // Whole names without a trailing '/', so that a folder compares as one.
  const auto normal = [](const fs::path& p) {
    fs::path n = p.lexically_normal();
    return n.has_filename() ? n : n.parent_path();
  };
  const auto leaves = [](const fs::path& relative) {
    return relative.empty() || *relative.begin() == ".." || *relative.begin() == ".";
  };
  std::string folder(trim(ModelFolder.folder));
  if (folder.empty()) folder = "./";
  std::error_code ec;
  const fs::path tree = normal(normal(fs::absolute(folder, ec)) / "..");
  const fs::path full = normal(fs::absolute(full_name, ec));
  if (ec || leaves(full.lexically_relative(tree))) return "outside the model";
  if (inside) inside();
  // The folders on the way may be links that lead out of the tree.
  std::error_code tree_ec;
  std::error_code folder_ec;
  const fs::path real_tree = fs::weakly_canonical(tree, tree_ec);
  const fs::path real_folder = fs::weakly_canonical(full.parent_path(), folder_ec);
  const fs::path real_inside = real_folder.lexically_relative(real_tree);
  if (tree_ec || folder_ec || real_inside.empty() || *real_inside.begin() == "..")
    return "outside the model";
  const fs::file_status status = fs::symlink_status(full, ec);
  if (fs::is_symlink(status)) return "a link";
  if (fs::exists(status) && !fs::is_regular_file(status)) return "not a plain file";
  return {};
}

std::string system_reason(int status) {
  // ESTALE is also the file layer's own word for a file that is no longer
  // the one the run set out to write, which its own line has said.
  if (status <= 0 || status == ENOENT || status == EISDIR || status == ESTALE) return {};
  return " (" + std::string(std::strerror(status)) + ")";
}

std::string open_failure_reason(int status) {
  if (status != ENOENT && status != EISDIR) return system_reason(status);
  return " (" + std::string(std::strerror(status)) + ")";
}

namespace {

// Frees the unit (closing it, with or without its file) unless it is the
// error channel, which is refused with the warning.
void release_unit(int unit, int& ier, bool delete_file, std::string_view refusal) {
  if (unit == kErrorUnit) {
    USRMSG(" ", refusal, "W");
    ier = 1;
    return;
  }
  close_unit(unit, delete_file);
  ier = 0;
}

// What differs between the sequential and the direct-access opener.
struct OpenerKind {
  UnitOpen how;
  std::string_view overwrite_question;
  std::span<const std::string_view> overwrite_help;
  std::span<const std::string_view> rename_help;
  std::string_view rename_question;
  std::string_view rename_label;
  bool offers_to_keep_name;  // the sequential opener may keep a revised name
};

constexpr std::string_view kSeqOverwriteHelp[] = {"Click YES to overwrite file with updated data.",
                                                  "", "Click NO to return to file name input.", ""};
constexpr std::string_view kSeqRenameHelp[] = {"Enter new file name and click OK.", ""};
constexpr std::string_view kSeqKeepHelp[] = {"Click YES to use updated file name.", ""};
constexpr std::string_view kDafOverwriteHelp[] = {"The displayed file exists. Confirm if you want",
                                                  "to overwrite it. Otherwise, say `no` and enter",
                                                  "another file name."};
constexpr std::string_view kDafRenameHelp[] = {"Specify the file relative to the location of the",
                                               "model configuration file"};

OpenerKind sequential_opener() {
  return {{UnitAccess::Sequential, UnitForm::Formatted, UnitStatus::Old, 0},
          "Overwrite file?",
          kSeqOverwriteHelp,
          kSeqRenameHelp,
          "Revised file name?",
          "revised file name",
          true};
}

OpenerKind direct_opener(int record_width) {
  return {{UnitAccess::Direct, UnitForm::Unformatted, UnitStatus::Old,
           static_cast<std::size_t>(4 * std::max(record_width, 0))},
          "Overwrite this file?",
          kDafOverwriteHelp,
          kDafRenameHelp,
          "File name?",
          "file name",
          false};
}

void report_failed_open(const OpenerKind& kind, int iostat, const std::string& fullname) {
  const std::string reason = open_failure_reason(iostat);
  if (kind.offers_to_keep_name) {
    LUSRMSG(cut("Error (" + fmt_I(iostat, 5) + ") opening the file" + reason, kLongFileNameWidth),
            fullname, "W");
  } else {
    LUSRMSG(reason.empty() ? "Error opening file " : "Error opening file" + reason, fullname, "W");
  }
}

// Opens fullname on unit as new (created) or existing; a failed open is
// reported and its status returned in ier.
// found: what a look at fullname just found, when the caller has one.
bool open_as(const OpenerKind& kind, int unit, const std::string& fullname, bool create, int& ier,
             const PathFound* found = nullptr) {
  UnitOpen how = kind.how;
  how.status = create ? UnitStatus::New : UnitStatus::Old;
  const int iostat =
      found != nullptr ? open_unit(unit, fullname, how, *found) : open_unit(unit, fullname, how);
  if (iostat == 0) return true;
  report_failed_open(kind, iostat, fullname);
  ier = iostat;
  return false;
}

// Asks for another file name after the user declined to overwrite one;
// returns the new full name, and may replace the caller's name.
std::string ask_revised_name(const OpenerKind& kind, std::string& name, int& ier) {
  std::string answer = cut(trim_right(name), kFileNameWidth);
  do {
    ask_file_name(answer, kind.rename_question, kind.rename_label, kFileNameWidth, ier,
                  kind.rename_help);
  } while (column(answer, 1) == ' ' && column(answer, 2) == ' ');
  std::string fullname;
  int path_status = 0;
  addpath(answer, fullname, path_status);
  if (kind.offers_to_keep_name) {
    int keep = 0;
    ask_file_yes_no(" ", "Preserve this revised file name?", keep, kSeqKeepHelp);
    if (keep == 1) name = trim_right(answer);
  }
  return fullname;
}

// Opens unit on a new file beside fullname, which takes its place when the
// unit is closed whole (CLOSESEQREPLACE).
bool open_beside(const OpenerKind& kind, int unit, const std::string& fullname, int& ier) {
  const int iostat = open_unit_replacing(unit, fullname, kind.how);
  if (iostat == 0) return true;
  report_failed_open(kind, iostat, fullname);
  ier = iostat;
  return false;
}

// False when the user said no to replacing fullname, a file that was there
// before the run; the file is then left as it is.
bool may_replace(const OpenerKind& kind, const std::string& fullname) {
  if (!asks_before_replacing(fullname)) return true;
  int overwrite = 0;
  ask_file_yes_no(fullname, kind.overwrite_question, overwrite, kind.overwrite_help);
  if (overwrite == 1) {
    agree_to_replace(fullname);
    return true;
  }
  LUSRMSG(fullname, "is left as it is: it is not replaced.", "W");
  return false;
}

// The common path of the openers, steps after the unset-name check. With
// beside, the file opened (existing or created) is written as a new file
// beside it, which replaces it when it is closed whole.
void open_by_mode(const OpenerKind& kind, int unit, std::string& name, int mode, int& ier,
                  bool beside = false) {
  const auto open_it = [&](const std::string& fullname, bool create,
                           const PathFound* found = nullptr) {
    return beside ? open_beside(kind, unit, fullname, ier)
                  : open_as(kind, unit, fullname, create, ier, found);
  };
  std::string fullname;
  int path_status = 0;
  addpath(name, fullname, path_status);
  for (;;) {
    if (unit != 0) {
      int free_status = 0;
      FREEUNIT(unit, free_status);
    }
    // Mode 4 asks below; mode 2 never replaces.
    if (beside && mode != 4 && mode != 2 && !may_replace(kind, fullname)) {
      ier = -300;
      return;
    }
    // Written beside (mode 3), the file opens the same whether it exists or
    // not, and the opener looks at it itself.
    if (beside && mode == 3) {
      open_it(fullname, false);
      return;
    }
    const PathFound found = look_at_path(fullname);
    const bool exists = found.exists;
    switch (mode) {
      case 0:
      case 1:
        if (exists) {
          // Nothing happened to the file since that look.
          open_it(fullname, false, &found);
        } else {
          if (mode == 1) LUSRMSG("Could not find", fullname, "W");
          ier = -301;
        }
        return;
      case 2:
        if (exists) {
          LUSRMSG(fullname, "already exists (and should not)!", "W");
          ier = -300;
        } else {
          open_it(fullname, true);
        }
        return;
      case 3:
        open_it(fullname, !exists);
        return;
      case 4:
        break;
      default:
        ier = 1;
        return;
    }
    if (!exists) {
      open_it(fullname, true);
      return;
    }
    if (!open_as(kind, unit, fullname, false, ier)) return;
    int overwrite = 0;
    ask_file_yes_no(fullname, kind.overwrite_question, overwrite, kind.overwrite_help);
    if (overwrite == 1) {
      agree_to_replace(fullname);
      int del_status = 0;
      if (beside) {
        FREEUNIT(unit, del_status);
      } else {
        DELUNIT(unit, del_status);
      }
      open_it(fullname, true);
      return;
    }
    int free_status = 0;
    FREEUNIT(unit, free_status);
    fullname = ask_revised_name(kind, name, ier);
  }
}

// The line the general opener writes on unit 6 in free form.
void write_free_form_line(std::string_view text) {
  write_line(kOutputUnit, " " + std::string(text));
}

}  // namespace

bool file_name_unset(std::string_view name) {
  return (column(name, 1) == ' ' && column(name, 2) == ' ') || name.starts_with("UNKN") ||
         name.starts_with("unkn");
}

void FREEUNIT(int unit, int& ier) {
  release_unit(unit, ier, false, " Unable to free error channel! ");
}

void DELUNIT(int unit, int& ier) {
  release_unit(unit, ier, true, " Unable to delete error channel! ");
}

void ONUNIX(int& flag) { flag = 1; }
void ONWINDOWS(int& flag) { flag = 0; }

void addpath(std::string& name, std::string& fullname, int& ier) {
  ier = 1;
  const std::string& folder = ModelFolder.folder;
  const bool folder_is_current = folder.starts_with("./") || folder.starts_with(".\\") ||
                                 (column(folder, 1) == ' ' && column(folder, 2) == ' ');
  std::string result;
  if (folder_is_current || name.starts_with("/")) {
    ier = 0;
    result = trimmed_or_blank(name);
  } else if (std::isalpha(static_cast<unsigned char>(column(name, 1))) && column(name, 2) == ':') {
    ier = 0;
    std::string unix_name = "/usr/" + std::string(trim_right(columns(name, 4, name.size())));
    for (char& c : unix_name)
      if (c == '\\') c = '/';
    name = unix_name;
    const int out = TerminalChannels.output;
    edisp(out, " addpath: warning found windows path changing to unix.");
    edisp(out, " addpath: " + unix_name);
    result = unix_name;
  } else {
    result = std::string(trim_right(folder)) + std::string(trim_right(name));
  }
  // The full name is only used to open the file: it is kept whole, however
  // long, so a long folder never names another file.
  fullname = result;
}

void choose_replaced_file(std::string& name, std::string& fullname, int& ier) {
  const OpenerKind kind = sequential_opener();
  int path_status = 0;
  addpath(name, fullname, path_status);
  while (reachable_file(fullname)) {
    int overwrite = 0;
    ask_file_yes_no(fullname, kind.overwrite_question, overwrite, kind.overwrite_help);
    if (overwrite == 1) return;
    fullname = ask_revised_name(kind, name, ier);
  }
}

void OPENSEQ(int unit, std::string& name, int mode, int& ier) {
  if (file_name_unset(name)) {
    ier = -301;
    return;
  }
  open_by_mode(sequential_opener(), unit, name, mode, ier);
}

void OPENSEQREPLACE(int unit, std::string& name, int mode, int& ier) {
  if (file_name_unset(name)) {
    ier = -301;
    return;
  }
  open_by_mode(sequential_opener(), unit, name, mode, ier, true);
}

void CLOSESEQREPLACE(int unit, bool keep, int& ier) {
  ier = 0;
  const bool replacing = unit_replaces_file(unit);
  const std::string target = unit_file_name(unit);
  const int rc = close_unit(unit, replacing && !keep);
  if (keep && rc != 0) {
    LUSRMSG(replacing ? "Could not replace the file" : "Could not write the file", target, "W");
    ier = 1;
  }
}

void OPENDAF(int unit, std::string& name, int record_width, int mode, int& ier) {
  if (file_name_unset(name)) {
    ier = -301;
    return;
  }
  open_by_mode(direct_opener(record_width), unit, name, mode, ier);
}

void OPENDAFREPLACE(int unit, std::string& name, int record_width, int mode, int& ier) {
  if (file_name_unset(name)) {
    ier = -301;
    return;
  }
  open_by_mode(direct_opener(record_width), unit, name, mode, ier, true);
}

void OPENGEN(int unit, int& ier, int& code, int mode, std::string_view name) {
  if (name.starts_with("UNKNOWN") || (column(name, 1) == ' ' && column(name, 2) == ' ')) {
    write_free_form_line(" !+Files named UNKNOWN cannot be opened");
    ier = -400;
    return;
  }
  const std::string path(name);
  const bool exists = reachable_file(path);
  if (exists && mode == 2) {
    write_free_form_line(" !+File already exists" + path);
    ier = -300;
    return;
  }
  if (!exists) {
    if (mode == 1) {
      edisp(kOutputUnit, " File doesn`t exist: ");
      edisp(kOutputUnit, path);
      ier = -301;
      return;
    }
    if (mode <= 0) {
      ier = -301;
      return;
    }
  }
  UnitOpen how;
  how.status = exists ? UnitStatus::Old : UnitStatus::New;
  if (code >= 0 && code <= 4) {
    how.access = UnitAccess::Sequential;
    how.form = UnitForm::Formatted;
  } else if (code >= 5 && code <= 8) {
    how.access = UnitAccess::Sequential;
    how.form = UnitForm::Unformatted;
  } else if (code == 9 || code == 10) {
    if (!exists && ier == 0) ier = 1;
    return;
  } else if (code > 10) {
    code -= 10;
    how.access = UnitAccess::Direct;
    how.form = UnitForm::Formatted;
    how.record_length = static_cast<std::size_t>(4 * code);
  } else {
    code = -code;
    how.access = UnitAccess::Direct;
    how.form = UnitForm::Unformatted;
    how.record_length = static_cast<std::size_t>(4 * code);
  }
  ier = open_unit(unit, path, how);
  if (ier == 0 && !exists) ier = 1;
}

void OPENGENR(int unit, int& ier, int record_width, int mode, std::string_view name) {
  if (name.starts_with("UNKNOWN")) {
    write_free_form_line(" !+Files named UNKNOWN cannot be opened");
    ier = -400;
    return;
  }
  int code = record_width == 0 ? -128 : (record_width > 0 ? -record_width : 10 - record_width);
  OPENGEN(unit, ier, code, mode, name);
}

void show_whole_name(int channel, std::string_view name) {
  constexpr std::size_t kWidth = 100;
  while (!name.empty()) {
    // A line ends after the last '/' it holds, so that no folder's or file's
    // name is wrapped; only a name longer than a line is cut within.
    std::size_t end = name.size();
    if (end > kWidth) {
      const std::size_t slash = name.rfind('/', kWidth - 1);
      end = slash == std::string_view::npos || slash == 0 ? kWidth : slash + 1;
    }
    edisp(channel, name.substr(0, end));
    name.remove_prefix(end);
  }
}

bool report_long_name(std::string_view what, std::string_view name, int width) {
  if (static_cast<int>(trimmed_length(name)) <= width) return false;
  edisp248(TerminalChannels.output,
           std::string(what) + " is longer than " + std::to_string(width) + " characters:", 100);
  show_whole_name(TerminalChannels.output, trim_right(name));
  return true;
}

void refuse_long_file_name(std::string_view what, std::string_view name, int width,
                           std::string_view stop_text) {
  if (!report_long_name(what, name, width)) return;
  constexpr std::string_view kToken = "morphel_error file_name_too_long";
  if (stop_text.empty()) stop_failed(kToken);
  stop_failed(kToken, stop_text);
}

void FEXISTS(std::string_view name, bool& exists) {
  exists = false;
  if (file_name_unset(name)) return;
  std::string local(trim_right(name));
  std::string fullname;
  int ier = 0;
  addpath(local, fullname, ier);
  exists = !fullname.empty() && reachable_file(fullname);
}

void fdroot(std::string_view fullname, std::string& folder, std::string& file, int folder_width,
            int file_width) {
  file.clear();
  const std::size_t ln = trimmed_length(fullname);
  std::size_t slash = 0;
  for (std::size_t p = ln > 1 ? ln - 1 : 0; p >= 1; --p) {
    if (fullname[p - 1] == '/') {
      slash = p;
      break;
    }
  }
  std::string file_part;
  if (slash > 0) {
    file_part = columns(fullname, slash + 1, ln);
    folder = cut(fullname.substr(0, slash), static_cast<std::size_t>(folder_width));
  } else {
    file_part = std::string(fullname.substr(0, ln));
    folder = "./";
  }
  if (file_part.size() > static_cast<std::size_t>(file_width)) {
    const int out = TerminalChannels.output;
    edisp(out, "fdroot: error composing path or file from string.");
    edisp(out, fullname);
  }
  file = cut(file_part, static_cast<std::size_t>(file_width));
}

void FILEPART(std::string_view fullname, std::string& part, int part_width) {
  const std::string_view trimmed = trim_right(fullname);
  const std::size_t slash = trimmed.rfind('/');
  const std::string_view from = slash == std::string_view::npos ? trimmed : trimmed.substr(slash);
  part = cut(from, static_cast<std::size_t>(part_width));
}

void LISTAS(int unit, std::string_view name, int& ier) {
  std::string local(name);
  if (local.starts_with("/")) {
    if (!reachable_file(local)) {
      USRMSG("LISTAS: problem opening file!", local, "W");
      return;
    }
    ier = open_unit(unit, local,
                    UnitOpen{UnitAccess::Sequential, UnitForm::Formatted, UnitStatus::Old, 0});
  } else {
    OPENSEQ(unit, local, 1, ier);
  }
  if (ier < 0) {
    USRMSG(" Problem detected while trying to open", local, "W");
    return;
  }
  const int out = TerminalChannels.output;
  std::string line;
  // A read that fails ends the listing as the end of the file does.
  while (read_line(unit, line) == 0) edisp(out, cut(line, kFeedbackLineWidth));
  USRMSG(" ", "LISTAS: end of file reached!", "-");
  int free_status = 0;
  FREEUNIT(unit, free_status);
}

}  // namespace halv
