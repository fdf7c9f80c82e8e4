// The terminal's units: the streams units 5, 6 and 0 are bound to, and the
// writing of their lines.
#include "common/units.h"

#include <poll.h>
#include <stdio_ext.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#if defined(__GLIBCXX__)
#include <ext/stdio_sync_filebuf.h>
#endif
#include <iostream>
#include <string>
#include <string_view>
#include <typeinfo>

#include "common/unit_table.h"

namespace halv {

namespace {

std::istream* g_in = &std::cin;
std::ostream* g_out = &std::cout;
std::ostream* g_err = &std::cerr;

// The C stream a terminal stream hands its characters to at once, unbuffered
// (the standard streams kept in step with stdio); nullptr for any other
// stream.
std::FILE* stdio_file(const std::ostream& os) {
#if defined(__GLIBCXX__)
  using InStep = __gnu_cxx::stdio_sync_filebuf<char>;
  std::streambuf* const buffer = os.rdbuf();
  if (buffer != nullptr && typeid(*buffer) == typeid(InStep)) {
    return static_cast<InStep*>(buffer)->file();
  }
#else
  (void)os;
#endif
  return nullptr;
}

}  // namespace

namespace unit_table {

int write_terminal_line(std::ostream& os, std::string_view line) {
  std::FILE* const file = os.good() && os.width() == 0 && os.tie() == nullptr &&
                                  (os.flags() & std::ios_base::unitbuf) == 0
                              ? stdio_file(os)
                              : nullptr;
  if (file == nullptr) {
    os << line << '\n';
    return os ? 0 : EIO;
  }
  if (fwrite_unlocked(line.data(), 1, line.size(), file) != line.size() ||
      putc_unlocked('\n', file) == EOF) {
    os.setstate(std::ios_base::badbit);
    return EIO;
  }
  return 0;
}

}  // namespace unit_table

void bind_terminal(std::istream& in, std::ostream& out) {
  g_in = &in;
  g_out = &out;
}

void bind_error_channel(std::ostream& err) { g_err = &err; }

void bind_terminal_to_standard_streams() {
  g_in = &std::cin;
  g_out = &std::cout;
  g_err = &std::cerr;
}

void flush_terminal() {
  g_out->flush();
  g_err->flush();
}

namespace {

// Whether fd takes a write of bytes now, without waiting: a plain file or a
// disk always; a pipe, FIFO, socket or terminal that has room (one with room
// takes a write of up to PIPE_BUF bytes whole).
bool takes_without_waiting(int fd, std::size_t bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) return true;
  if (bytes > PIPE_BUF) return false;
  pollfd p{fd, POLLOUT, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 &&
         (p.revents & POLLOUT) != 0;
}

// Hands the stream's buffered bytes to its file where it takes them without
// waiting; else drops them. True when nothing is left held.
bool flush_without_waiting(std::FILE* f) {
  const std::size_t pending = __fpending(f);
  if (pending == 0) return true;
  if (takes_without_waiting(::fileno(f), pending) && std::fflush(f) == 0) return true;
  __fpurge(f);
  std::clearerr(f);
  return false;
}

}  // namespace

bool write_terminal_line_without_waiting(int unit, std::string_view line) {
  std::ostream& os = unit == kErrorUnit ? *g_err : *g_out;
  std::FILE* const f = stdio_file(os);
  if (f == nullptr) {
    os << line << '\n';
    os.flush();
    return static_cast<bool>(os);
  }
  // A write cut short by the signal left the stream failed: it is tried
  // again.
  os.clear();
  std::clearerr(f);
  if (!flush_without_waiting(f)) return false;
  std::string record(line);
  record.push_back('\n');
  if (!takes_without_waiting(::fileno(f), record.size())) return false;
  if (std::fwrite(record.data(), 1, record.size(), f) == record.size() && std::fflush(f) == 0) {
    return true;
  }
  __fpurge(f);
  std::clearerr(f);
  return false;
}

void flush_terminal_without_waiting() {
  for (std::ostream* os : {g_out, g_err}) {
    if (std::FILE* const f = stdio_file(*os); f != nullptr) {
      flush_without_waiting(f);
    } else {
      os->flush();
    }
  }
}

std::istream& terminal_in() { return *g_in; }
std::ostream& terminal_out() { return *g_out; }
std::ostream& error_channel() { return *g_err; }

}  // namespace halv
