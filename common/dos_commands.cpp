/*
 * Builds DOS-style file names and copy commands as text, and deletes model files. The name and
 * copy helpers share one path: measure the name, turn its slashes, quote it if it has an inner
 * blank, then test the result against a fixed width. The commands are handed back to the caller
 * and not run here. delfilecmd stands apart and removes its file directly through remove_file.
 */
#include "common/dos_commands.h"

#include "common/environment.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/run_stores.h"
#include "common/string_utils.h"

namespace halv {

namespace {

constexpr std::size_t kDosNameWidth = 144;
constexpr std::size_t kShortNameWidth = 72;
constexpr std::size_t kCaptionWidth = 48;
constexpr std::size_t kCopyCommandWidth = 248;
constexpr std::size_t kLongCopyCommandWidth = 300;
constexpr std::string_view kUnixWarningTail = "computer environment - which could cause errors.";
constexpr char kQuote = '"';

// A warning and no more: the caller goes on with its work whatever the flag says.
void warn_on_unix(std::string_view routine) {
  int unix_flag = 0;
  ONUNIX(unix_flag);
  if (unix_flag == 1)
    USRMSG(std::string(routine) + " is being called on a Unix/Linux/OSX", kUnixWarningTail, "W");
}

int trimmed(std::string_view s) { return static_cast<int>(trimmed_length(s)); }

// A blank or tab after a non-blank character before the last non-blank one.
bool has_inner_blank(std::string_view name) { return WRAPBACK(name, trimmed(name)) > 1; }

// The name with every '/' turned into '\', cut to width.
std::string dos_form(std::string_view name, std::size_t width) {
  std::string result;
  TOWINPATH(name, result, static_cast<int>(width));
  return std::string(trim_right(result));
}

std::string in_quotes(std::string_view s) { return kQuote + std::string(s) + kQuote; }

// The first n characters of text, blank-padded where it is shorter.
std::string first(std::string_view text, int n) {
  // Column ranges start at 1, so a blank name, with length 0, is answered with an empty text
  // rather than a range of 1 to 0.
  return n > 0 ? columns(text, 1, static_cast<std::size_t>(n)) : std::string();
}

// What differs between the short and the long copy command builder.
struct CopyKind {
  // Width to which dos_form cuts a name; command_width limits the whole command, quotes included,
  // and long_form picks the wider messages.
  std::size_t name_width;
  std::size_t command_width;
  bool long_form;
};

void build_copy(const CopyKind& kind, std::string_view source, std::string_view destination,
                std::string_view caption, std::string& command, int& ier) {
  warn_on_unix("dbdoscopy");
  ier = 0;
  // Cleared at the start, so that a command that does not fit leaves an empty text and not an old
  // command.
  command.clear();
  const int out = TerminalChannels.output;
  // Lengths and inner blanks are taken from the names as given, before dos_form changes them.
  const int src_len = trimmed(source);
  const int dst_len = trimmed(destination);
  const bool src_blank = has_inner_blank(source);
  const bool dst_blank = has_inner_blank(destination);
  const std::string src = first(dos_form(source, kind.name_width), src_len);
  const std::string dst =
      first(dst_blank ? dos_form(destination, kind.name_width) : std::string(destination), dst_len);
  const std::string caption_line = pad(caption, kCaptionWidth) + " " + src;
  if (kind.long_form) {
    edisp248(out, cut(caption_line, 248), 100);
    edisp248(out,
             "destination = " + dst + fmt_I(dst_len, 3) + fmt_I(WRAPBACK(destination, dst_len), 3),
             100);
  } else {
    edisp(out, cut(caption_line, kFeedbackLineWidth));
    edisp(out, "destination = " + dst);
  }
  // Source a/b c and destination x/y give: copy /y "a\b c" x/y. The two names are quoted
  // independently.
  const std::string text =
      "copy /y " + (src_blank ? in_quotes(src) : src) + " " + (dst_blank ? in_quotes(dst) : dst);
  // The command is stored whole or not at all, since a cut one could name another file. The cut
  // texts below are for the message alone.
  if (text.size() <= kind.command_width) {
    command = text;
    return;
  }
  ier = 1;
  if (kind.long_form) {
    LUSRMSG("Error creating the dos copy command (might not work)", cut(text, 248), "W");
  } else {
    USRMSG("Error creating the dos copy command (might not work)", cut(text, kFeedbackLineWidth),
           "W");
  }
}

}  // namespace

void cmdfiledos(std::string_view name, std::string& dos_name, int& ier) {
  warn_on_unix("cmdfiledos");
  ier = 0;
  const int len = trimmed(name);
  const std::string form = dos_form(name, kDosNameWidth);
  if (!has_inner_blank(name)) {
    dos_name = form;
    return;
  }
  // Emptied before the width test, so a name that does not fit leaves no half-made result.
  dos_name.clear();
  const std::string text = in_quotes(first(form, len));
  // The two quotes count: a name of 142 characters just fits in 144, one of 143 does not.
  if (text.size() > kDosNameWidth) {
    USRMSG("Error creating dos file name (might not work)", form, "W");
    ier = 1;
    return;
  }
  dos_name = text;
  edisp248(TerminalChannels.output, "quoted is " + std::string(trim_right(dos_name)), 90);
}

void cmdfiledosplain(std::string_view name, std::string& dos_name, int& ier) {
  warn_on_unix("cmdfiledos");
  ier = 0;
  // Without quotes the text cannot outgrow the width dos_form cuts it to, so there is no failure
  // to report.
  dos_name = dos_form(name, kDosNameWidth);
}

void dbdoscopy(std::string_view source, std::string_view destination, std::string_view caption,
               std::string& command, int& ier) {
  build_copy({kShortNameWidth, kCopyCommandWidth, false}, source, destination, caption, command,
             ier);
}

void dbdoscopylong(std::string_view source, std::string_view destination, std::string_view caption,
                   std::string& command, int& ier) {
  build_copy({kDosNameWidth, kLongCopyCommandWidth, true}, source, destination, caption, command,
             ier);
}

void delfilecmd(std::string_view file, int& ier) {
  std::string name(file);
  std::string fullname;
  int path_status = 0;
  addpath(name, fullname, path_status);
  // A file that is not there counts as deleted, and no message is written.
  if (!reachable_file(fullname)) {
    ier = 0;
    return;
  }
  // The command is shown for the user to read; the removal itself is done by remove_file.
  LUSRMSG("deleting file via", cut("rm -f " + std::string(trim_right(fullname)), 248), "-");
  remove_file(fullname);
  // Success is judged by looking for the file again, not by the status of remove_file.
  if (reachable_file(fullname)) {
    LUSRMSG("file still exists! ", fullname, "-");
    ier = -1;
    return;
  }
  ier = 0;
}

}  // namespace halv
