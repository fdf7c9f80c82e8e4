// Lines of an exported file gathered before they go to their unit.
//
// The unit ends every record it is handed with a line end, so lines joined
// by line ends and handed over at once reach the file as the same bytes as
// one record at a time, in a few calls instead of one per line. The owner
// hands the gathered lines over (flush) before anything that may end the
// program, so that a file left partly written holds what it would hold
// line by line.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/units.h"

namespace halv {

class LineBlock {
 public:
  explicit LineBlock(int unit) : unit_(unit) {}
  LineBlock(const LineBlock&) = delete;
  LineBlock& operator=(const LineBlock&) = delete;
  ~LineBlock() { flush(); }

  void put(std::string_view line) {
    text_.append(line);
    end_line();
  }
  void put(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) put(line);
  }
  // The line being composed: append its text, then end_line().
  std::string& text() { return text_; }
  void end_line() {
    text_.push_back('\n');
    if (text_.size() >= kBlock) flush();
  }
  void flush() {
    if (text_.empty()) return;
    text_.pop_back();  // the unit writes the last line end
    write_line(unit_, text_);
    text_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 16384;
  int unit_;
  std::string text_;
};

}  // namespace halv
