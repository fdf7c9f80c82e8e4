// Where the reporting facility may write, and how it replaces a file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace halv {

// True for a name that stays inside the working folder: not absolute and no
// ".." component. The empty name counts as staying (it cannot be opened).
bool staysInWorkingFolder(std::string_view name);
// One line on standard error: the path is refused and not written.
void refusePath(std::string_view what, std::string_view name);
// True when the name is the same file as one of the files (by identity, so
// another spelling, a link or a hard link counts); false for a name that
// does not exist yet.
bool isOneOf(const std::string& name, const std::vector<std::string>& files);
// One line on standard error: the name is a file the run reads, so it is
// refused and not written.
void refuseReadFile(std::string_view what, std::string_view name);

// A file written beside its target under a scratch name (mkstemp) and renamed
// over the target only when it is complete, so a failed write leaves the
// earlier file as it was. Abandoned (scratch removed) unless committed.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // The open scratch stream; null when the scratch file could not be made.
  FILE* stream() const { return stream_; }
  const std::string& scratchName() const { return scratch_; }
  // Closes the stream, for writers that reopen the scratch file by name.
  bool closeStream();
  // Closes the stream and renames the scratch file over the target; false
  // (and the scratch file removed) when a write or the rename failed.
  bool commit();
  void abandon();

 private:
  std::string target_;
  std::string scratch_;
  FILE* stream_ = nullptr;
  bool failed_ = false;
};

}  // namespace halv
