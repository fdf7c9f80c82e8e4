/*
 * Decides which output names are acceptable and replaces files through a scratch copy. The name
 * checks are free functions that answer or print a refusal, leaving it to the caller to skip the
 * write. ReplacingFile opens its scratch in the constructor, is written through stream(), and
 * takes the target's place at commit(); the destructor abandons whatever was not committed.
 */
#include "reporting/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace halv {

bool staysInWorkingFolder(std::string_view name) {
  if (name.empty()) return true;
  if (name.front() == '/') return false;
  // Checks one slash-separated component per pass: "a/../b" fails at its second component, while
  // "a..b" is a single component and passes. After a trailing slash, start equals the size and
  // substr still accepts it.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

namespace {
void refuse(std::string_view what, std::string_view name, const char* why) {
  std::fprintf(stderr, "Reporting: %.*s %.*s %s and is not written.\n",
               static_cast<int>(what.size()), what.data(), static_cast<int>(name.size()),
               name.data(), why);
}
}  // namespace

void refusePath(std::string_view what, std::string_view name) {
  refuse(what, name, "is outside the working folder");
}

bool isOneOf(const std::string& name, const std::vector<std::string>& files) {
  std::error_code error;
  for (const std::string& file : files) {
    if (!file.empty() && std::filesystem::equivalent(name, file, error)) return true;
  }
  return false;
}

void refuseReadFile(std::string_view what, std::string_view name) {
  refuse(what, name, "is a file this run reads");
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  if (target_.empty()) return;
  // The scratch name extends the target's own path, so both lie in one folder and the rename does
  // not cross file systems.
  std::string pattern = target_ + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) return;
  scratch_ = buffer.data();
  // mkstemp makes the file private; give it the mode a plain create would.
  const mode_t mask = umask(0);
  // umask can be read only by setting it, so the old mask goes straight back; a mask of 022 yields
  // mode 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  stream_ = fdopen(fd, "w");
  if (stream_ == nullptr) {
    close(fd);
    std::remove(scratch_.c_str());
    scratch_.clear();
  }
}

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::closeStream() {
  if (stream_ == nullptr) return !scratch_.empty() && !failed_;
  // The stream's error flag must be read before fclose releases the stream.
  if (std::ferror(stream_)) failed_ = true;
  if (std::fclose(stream_) != 0) failed_ = true;
  stream_ = nullptr;
  return !failed_;
}

bool ReplacingFile::commit() {
  if (scratch_.empty()) return false;
  if (!closeStream()) {
    abandon();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(scratch_, target_, ec);
  if (ec) {
    abandon();
    return false;
  }
  // With the name cleared, the destructor removes nothing and a second commit returns false.
  scratch_.clear();
  return true;
}

void ReplacingFile::abandon() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!scratch_.empty()) {
    std::remove(scratch_.c_str());
    scratch_.clear();
  }
}

}  // namespace halv
