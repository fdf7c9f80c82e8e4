// What the network file readers and writers share: the report of a file
// that holds more than a store can take, the line sink of the writers, and
// the replacement of a network file by a new one written beside it.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// Gw.d as the network files and reports write it: a zero in the fixed form
// of the other values in range (0.0000 and four blanks for G12.5).
std::string network_G(double value, int w, int d);

// The documentation of a network as its "*Doc" line carries it: the text
// without its trailing blanks, or "None" (the word a new graphic network
// starts with) for a network without one, since the readers refuse a "*Doc"
// line that holds nothing.
std::string documentation_text(std::string_view doc);

// A file that holds more than its network store can take: a warning that
// names the file, what overflowed and the limit. The caller fails the read
// with status 1.
void network_store_full(std::string_view file, std::string_view what, int limit);

// The lines of a network file being written. After the first failed write
// every later line is dropped; status() is that write's status.
class NetworkLines {
 public:
  explicit NetworkLines(int unit) : unit_(unit) {}
  void put(std::string_view line);
  bool failed() const { return status_ != 0; }
  int status() const { return status_; }

 private:
  int unit_;
  int status_ = 0;
};

// A network file written beside its target and put in its place when it is
// complete (open_unit_replacing), so that a failed write never leaves a
// part of a file.
class ReplacementFile {
 public:
  // target is the full name of the file to replace.
  explicit ReplacementFile(std::string target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Opens the new file on unit; 0, or the failure's status (the system's
  // error code).
  int open(int unit);
  // Closes the unit and puts the new file in the target's place; false (the
  // new file removed) when a write or that fails.
  bool commit(int unit);
  // Closes the unit and removes the new file: the target stays as it was.
  void abandon(int unit);

 private:
  std::string target_;
  int unit_ = 0;  // the unit open on the new file until committed or abandoned
};

}  // namespace halv
