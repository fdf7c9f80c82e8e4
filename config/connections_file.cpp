#include "config/connections_file.h"

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "config/connection_descriptions.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Writes one line; a failed write is shown, the file closed, and false
// returned so that nothing more is written.
bool put(int unit, std::string_view line) {
  if (write_line(unit, line) == 0) return true;
  USRMSG(" ", "Problem writing data!", "W");
  int ier = 0;
  FREEUNIT(unit, ier);
  return false;
}

// A ground connection to a user-defined monthly profile that the model does
// not have.
bool unknown_ground_profile(int k) {
  return SurfaceConnections.boundary_type[k] == kBoundaryGround &&
         SurfaceConnections.data_1[k] <= 0 &&
         SurfaceConnections.data_2[k] > GroundProfiles.temperature_count;
}

// A ground connection to a user-defined monthly profile that the model does
// not have is pointed out as its line is written.
void note_ground_profile(int k) {
  if (!unknown_ground_profile(k)) return;
  edisp(TerminalChannels.output, " ");
  edisp(TerminalChannels.output, "Ground connection referenced an unknown monthly profile!");
}

// The title, the date and the count before the connections' lines.
constexpr std::size_t kHeadLines = 3;

std::string date_line(const std::string& stamp) {
  std::string line = "*Date ";
  line += fmt_A(stamp, kStampWidth);
  return line;
}

std::string title_line() {
  std::string line = "*connections for ";
  line += trim_right(cut(ModelConfigFile.root, kRootNameWidth));
  return line;
}

std::string count_line(int count) {
  std::string line = whole_I(count, 7);
  line += "  # number of connections";
  return line;
}

// The lines of a file kept in one text, so that keeping a file of a
// thousand connections takes no thousand allocations.
class KeptLines {
 public:
  void reserve(std::size_t lines, std::size_t characters) {
    ends_.reserve(lines);
    text_.reserve(characters);
  }
  void push_back(std::string_view line) {
    text_ += line;
    ends_.push_back(text_.size());
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  std::string_view back() const { return (*this)[size() - 1]; }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// The connections file this run wrote last. The configuration writer
// writes it with every save of the configuration, and while a model is
// built zone by zone most saves find it as it was: a file whose name, lines
// and date are those written last, and which is still the file then
// written (same inode, size and time of change), is left as it is.
struct LastWritten {
  std::string folder;  // ModelFolder when it was written
  std::string name;    // its name in SurfaceConnections
  std::string path;    // the file opened
  KeptLines lines;
  struct stat identity {};

  // Whether the file named file would be written with the lines written
  // last, but for the date.
  bool holds(const std::string& file, int count) const {
    if (path.empty() || file != name || ModelFolder.folder != folder ||
        lines.size() != kHeadLines + static_cast<std::size_t>(count)) {
      return false;
    }
    if (lines[0] != title_line() || lines[2] != count_line(count)) return false;
    for (int k = 1; k <= count; ++k) {
      if (connection_file_line(k) != lines[kHeadLines + static_cast<std::size_t>(k) - 1])
        return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_dev == identity.st_dev &&
           st.st_ino == identity.st_ino && st.st_size == identity.st_size &&
           st.st_mtim.tv_sec == identity.st_mtim.tv_sec &&
           st.st_mtim.tv_nsec == identity.st_mtim.tv_nsec &&
           st.st_ctim.tv_sec == identity.st_ctim.tv_sec &&
           st.st_ctim.tv_nsec == identity.st_ctim.tv_nsec;
  }

  void keep(const std::string& file, const std::string& written, KeptLines content) {
    *this = {};
    if (written.empty() || ::stat(written.c_str(), &identity) != 0) return;
    folder = ModelFolder.folder;
    name = file;
    path = written;
    lines = std::move(content);
  }
};
LastWritten last_written;
const StoreReset reset_last_written{[] { last_written = {}; }};

}  // namespace

void write_connections_file(int unit, int& status) {
  status = 0;
  const int count = ModelSize.connections;
  if (count < 1) return;
  std::string name = SurfaceConnections.file;
  std::string stamp;
  // The file as this run wrote it last, with the same lines: nothing to write.
  const bool unchanged_but_date = last_written.holds(name, count);
  if (unchanged_but_date) {
    dstamp(stamp);
    if (date_line(stamp) == last_written.lines[1]) {
      for (int k = 1; k <= count; ++k) note_ground_profile(k);
      return;
    }
  }
  last_written = {};
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, name, 3, status);
  if (status != 0) return;

  if (!unchanged_but_date) dstamp(stamp);
  // A failed write ends the file with status 1, so the caller never takes
  // a half-written connections file for a saved one.
  const auto failed = [&status, unit] {
    abandon_unit(unit);
    status = 1;
  };
  KeptLines lines;
  const std::size_t line_count = kHeadLines + static_cast<std::size_t>(count);
  lines.reserve(line_count, 80 * line_count);
  lines.push_back(title_line());
  lines.push_back(date_line(stamp));
  lines.push_back(count_line(count));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!put(unit, lines[i])) return failed();
  }
  for (int k = 1; k <= count; ++k) {
    lines.push_back(connection_file_line(k));
    if (!put(unit, lines.back())) return failed();
    note_ground_profile(k);
  }
  if (flush_unit(unit) != 0) {
    USRMSG(" ", "Problem writing data!", "W");
    status = 1;
  }
  const std::string path = unit_file_name(unit);
  int ier = 0;
  CLOSESEQREPLACE(unit, status == 0, ier);
  if (ier != 0) status = 1;
  if (status == 0) last_written.keep(name, path, std::move(lines));
}

}  // namespace halv
