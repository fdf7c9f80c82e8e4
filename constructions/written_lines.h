// The lines the writers of this folder write for readers that take a line
// only up to a width of their own.
#pragma once

#include <cstddef>
#include <string_view>

namespace halv {

// True when `data`, a line of `file` without its trailing comment, is read
// whole by a reader that takes `width` characters of a line. Numbers written
// whole, far past any building's values, can make a longer line, which would
// be read cut: it is reported, naming the file and the start of the line,
// and the caller writes nothing in the earlier file's place.
bool read_whole(std::string_view data, std::size_t width, std::string_view file);

// Writes `data` on `unit`, a replacing unit of `file`, when its reader takes
// it whole. Otherwise it is reported as read_whole reports it, the new file
// is dropped so that the earlier one stays as it was, and false.
bool put_whole_line(int unit, std::string_view data, std::size_t width, std::string_view file);

}  // namespace halv
