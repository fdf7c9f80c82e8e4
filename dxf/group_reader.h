// The group reader: the only code that reads the drawing's bytes, one group
// (a code line and its value lines) at a time, into DxfGroupValues.
#pragma once

#include <cstddef>
#include <vector>

namespace halv {

// Reads one group code and its value from the drawing on ConverterUnits.input
// into DxfGroupValues. A line that cannot be read, or the end of the drawing,
// stops the run ("morphel aborted.", status 1).
void readgc(int verbosity);

// While one lives, readgc reads the groups whole in the bytes the input
// unit holds ahead from those bytes and takes their lines from the unit in
// bulk, until it ends; nothing but readgc and read_raw_line may read the
// input unit meanwhile. For a reading of a whole drawing.
class DxfHeldReading {
 public:
  DxfHeldReading();
  ~DxfHeldReading();
  DxfHeldReading(const DxfHeldReading&) = delete;
  DxfHeldReading& operator=(const DxfHeldReading&) = delete;
};

// Reads the next line of the drawing as it stands (72 characters) into the
// text value and counts one line; the end of the drawing stops the run as
// readgc does. For the sections the import reads line by line.
void read_raw_line();

// Reads the two lines of a group that should hold an integer (a header
// variable's value) and counts them; true, with its code and integer in
// DxfGroupValues, when they do: the value line holds one whole number and
// nothing else. Otherwise false, the text value holding the value line's
// text: a code or value line that is no integer is passed over, never
// refused as readgc refuses it.
bool read_integer_group();

namespace dxf {

// While a drawing is read whole (DxfHeldReading), the groups whole in the
// bytes the input unit holds ahead are read one after another from those
// bytes, and the lines read are taken from the unit at once: when the bytes
// are used up, before a line goes to the line reader and when the reading
// ends. Nothing else reads the unit meanwhile (checked, with
// HALV_CHECK_FAST_PATHS, each time the bytes are read on or taken: the unit
// still holds them from their start). A group taken from the unit group by
// group costs a call into it for its bytes and one for taking its lines:
// most of the reading's time for a drawing of short lines. The reading's
// state (dxf::reading) holds it.
struct HeldReadingType {
  int depth = 0;                // DxfHeldReading objects alive
  const char* first = nullptr;  // the start of the bytes held
  const char* next = nullptr;  // the next line in the bytes held; nullptr before they are looked at
  const char* bound = nullptr;  // the last newline of those bytes
  const char* end = nullptr;    // the end of those bytes, kept for the checks only
  // The first `count` hold the lengths of the lines read, with their
  // newlines, not yet taken; the rest is room for the next group's.
  std::vector<std::size_t> lengths;
  std::size_t count = 0;
};

}  // namespace dxf

}  // namespace halv
