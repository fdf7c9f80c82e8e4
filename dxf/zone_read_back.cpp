// The read-back of a zone file the DXF import wrote: the geometry reader's
// verdict, with its report shown only for a file it refuses.
#include "dxf/zone_read_back.h"

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "common/format.h"
#include "common/program_stop.h"
#include "common/units.h"
#include "dxf/dxf_reading.h"
#include "geometry/geometry_reader.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

// The fewest the geometry reader takes in a zone; fewer is a failure.
constexpr int kReaderMinVertices = 4;
constexpr int kReaderMinSurfaces = 3;

// The text with `to` in place of each `from` in it.
std::string renamed(std::string text, std::string_view from, std::string_view to) {
  if (from.empty() || from == to) return text;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// While it lives, what the run writes on the terminal's output is held
// here instead, with `to` for each `from` in it once it is shown. The
// stop of a run flushes the terminal before it exits: a run that stops
// meanwhile shows what was held then, its token line last.
class HeldOutput {
 public:
  HeldOutput(std::string_view from, std::string_view to)
      : buffer_(terminal_out(), from, to), stream_(&buffer_), saved_(terminal_out()) {
    bind_terminal(terminal_in(), stream_);
  }
  ~HeldOutput() { bind_terminal(terminal_in(), saved_); }
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;

  // Shows what was held, line by line, on the terminal's output.
  void show() {
    bind_terminal(terminal_in(), saved_);
    std::istringstream lines(buffer_.shown());
    for (std::string line; std::getline(lines, line);) write_line(kOutputUnit, line);
  }

 private:
  class Buffer : public std::stringbuf {
   public:
    Buffer(std::ostream& terminal, std::string_view from, std::string_view to)
        : terminal_(terminal), from_(from), to_(to) {}
    std::string shown() {
      std::string text = renamed(str(), from_, to_);
      str({});
      return text;
    }

   protected:
    int sync() override {
      if (stopping_program()) {
        terminal_ << shown();
        terminal_.flush();
      }
      return 0;
    }

   private:
    std::ostream& terminal_;
    std::string from_;
    std::string to_;
  };

  Buffer buffer_;
  std::ostream stream_;
  std::ostream& saved_;
};

}  // namespace

bool reader_takes_zone_file(int zone) {
  const int vertices = ZoneGeometryCounts.vertices[zone];
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  if (vertices < kReaderMinVertices || surfaces < kReaderMinSurfaces) return false;
  const ZoneGeometryStoreType& g = ZoneGeometryStore;
  for (int s = 1; s <= surfaces; ++s) {
    const int n = g.vertices_per_surface(zone, s);
    if (n < kMinSurfaceVertices || n > kMaxSurfaceVertices) return false;
    for (int k = 1; k <= n; ++k) {
      const int v = g.vertex_list(zone, s, k);
      if (v < 1 || v > vertices) return false;
    }
  }
  // A co-ordinate that fills its field runs into the one before it on the
  // vertex's line, where the reader finds fewer items.
  for (int v = 1; v <= vertices; ++v) {
    for (const float c : {g.x(zone, v), g.y(zone, v), g.z(zone, v)}) {
      if (fmt_F(c, kDxfVertexField).front() != ' ') return false;
    }
  }
  return true;
}

bool zone_file_read_back(int zone, const std::string& read, const std::string& shown) {
  HeldOutput held(read, shown);
  const bool taken = read_zone_geometry(kGeometryReadUnit, zone, read);
  if (!taken) held.show();
  return taken;
}

}  // namespace halv
