#include "geometry/viewfactor_file.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "common/array_getters.h"
#include "common/comment_lines.h"
#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/list_writers.h"
#include "common/messages.h"
#include "common/store_reset.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "geometry/geometry_writer.h"

namespace halv {

ZoneViewFactorsType ZoneViewFactors;

namespace {

const StoreReset reset_view_factors{[] { ZoneViewFactors = {}; }};

// Room for the values of one written row line.
constexpr int kRowTextWidth = 496;
// Values of a row the trace report writes on one line.
constexpr int kReportColumns = 22;
// Maxima of the view factors a file may hold.
constexpr float kMaxSurfaceViewFactor = 0.99999f;
constexpr float kMaxSensorViewFactor = 0.9999f;

bool sensor_header(std::string_view line) {
  return line.starts_with("*MRT_SENSOR") || line.starts_with("*mrt_sensor");
}

using Row = std::array<float, kSensorViewFactorEntries>;

// Reads one row of n values through EGETWRA into `row`, whose entries past
// a value that cannot be read keep what they held.
void read_row(int unit, Row& row, int n, float maximum, std::string_view act,
              std::string_view description, int& status) {
  EGETWRA(unit, std::span<float>(row.data(), static_cast<std::size_t>(n)), n, 0.0f, maximum, act,
          description, status);
}

void report_surface_table(int feedback, int n) {
  edisp(feedback, " Black body view factors");
  for (int first = 1; first <= n; first += kReportColumns) {
    std::string text = "    ";
    for (int j = first; j <= std::min(n, first + kReportColumns - 1); ++j) text += fmt_I(j, 5);
    edisp(feedback, text);
  }
  edisp(feedback, " ");
  for (int i = 1; i <= n; ++i) {
    std::string text = fmt_I(i, 3) + " ";
    for (int j = 1; j <= n; ++j) {
      if (j > 1 && (j - 1) % kReportColumns == 0) {
        edisp(feedback, text);
        text = " ";
      }
      text += fmt_F(ZoneViewFactors.surface(i, j), 5, 2);
    }
    edisp(feedback, text);
  }
}

// One sensor: its line, its key line and its six face rows. A number of its
// line that is not one is reported, leaves the field as it was and marks
// the reading `unconverted`.
void read_sensor(int unit, int s, int n, int& status, bool& unconverted) {
  std::string line;
  int items = 0;
  STRIPC1K(unit, line, 99, items, 1, "sensor block", status);
  if (status == 0 && sensor_header(line))
    STRIPC1K(unit, line, 99, items, 1, "sensor block", status);
  if (status != 0) return;

  if (items == 8 || items == 9) {
    int pos = 0;
    int st = 0;
    int flag = MrtSensors.view_factor_flag[s];
    EGETWI(line, pos, flag, 0, 1, "W", "mrt flag", st);
    if (st == 0) MrtSensors.view_factor_flag[s] = flag;
    if (st == 2) unconverted = true;
    struct Field {
      Array1<float, kMaxMrtSensors>& value;
      float minimum, maximum;
      const char* description;
    };
    const Field fields[] = {
        {MrtSensors.origin_x, -999.0f, 998.0f, "mrt X org"},
        {MrtSensors.origin_y, -999.0f, 998.0f, "mrt Y org"},
        {MrtSensors.origin_z, -9.0f, 99.0f, "mrt Z org"},
        {MrtSensors.size_x, 0.0f, 99.0f, "mrt X dis"},
        {MrtSensors.size_y, 0.0f, 99.0f, "mrt Y dis"},
        {MrtSensors.size_z, 0.0f, 99.0f, "mrt Z dis"},
        {MrtSensors.rotation, -359.0f, 359.0f, "mrt rot"},
    };
    for (const Field& f : fields) {
      float v = f.value[s];
      EGETWR(line, pos, v, f.minimum, f.maximum, "W", f.description, st);
      if (st == 0) f.value[s] = v;
      if (st == 2) unconverted = true;
    }
    if (items == 9) {
      std::string name;
      st = 0;
      EGETW(line, pos, name, kSensorNameWidth, "W", "cube name", st);
      if (st == 0) MrtSensors.name[s] = name;
    } else {
      MrtSensors.name[s] = "sen_" + fmt_I(s, 2, 2);
    }
  } else {
    USRMSG(" mismatch sensor descr. in", trim_right(line), "W");
  }

  STRIPC1K(unit, line, 0, items, 1, "viewfactor key", status);
  if (status != 0) return;
  int pos = 0;
  int st = 0;
  std::string key;
  EGETW(line, pos, key, kConstructionNameWidth, "W", "viewfactor key", st);
  if (key == "*MRTVIEW" || key == "*mrt_viewfactors") {
    MrtSensors.view_factor_flag[s] = 1;
  } else if (key == "*NOMRTVIEW") {
    MrtSensors.view_factor_flag[s] = 0;
  }

  for (int f = 1; f <= kSensorFaces; ++f) {
    Row row{};
    for (int j = 1; j <= n; ++j)
      row[static_cast<std::size_t>(j - 1)] = ZoneViewFactors.sensor(s, f, j);
    read_row(unit, row, n, kMaxSensorViewFactor, "W", "sensor vf", status);
    for (int j = 1; j <= n; ++j)
      ZoneViewFactors.sensor(s, f, j) = row[static_cast<std::size_t>(j - 1)];
    if (status != 0) return;
  }
}

// Reads the open file from its header on; the caller closes it.
void read_view_factors(int trace, int feedback, int unit, std::string_view name, int zone,
                       int& status) {
  std::string line;
  int items = 0;
  LSTRIPC(unit, line, 0, items, 1, "line 1", status);
  if (status != 0) return;
  if (!line.starts_with("*VIEWFACTORS") && !line.starts_with("*viewfactors")) {
    edisp(feedback, std::string(name) + " is not a view factor file.");
    status = 1;
    return;
  }

  STRIPC1K(unit, line, 0, items, 1, "geom file", status);
  if (status != 0) return;
  int pos = 0;
  int st = 0;
  std::string word;
  EGETW(line, pos, word, kConstructionNameWidth, "W", "*GEOM tag", st);
  if (word.starts_with("*GEOM") || word.starts_with("*geom")) {
    std::string geometry_file;
    EGETRM(line, pos, geometry_file, kFileNameWidth, "W", "assoc geom file", st);
  }

  STRIPC1K(unit, line, 99, items, 1, "no sensors & surfs", status);
  if (status != 0) return;
  pos = 0;
  int sensors = 0;
  int n = 0;
  int file_zone = 0;
  EGETWI(line, pos, sensors, 0, kMaxMrtSensors, "F", "number mrt sensors in vwf file", status);
  if (status == 0) EGETWI(line, pos, n, 1, kMaxSurfaces, "F", "number mrt zone surfs", status);
  if (status == 0) EGETWI(line, pos, file_zone, 1, kMaxZones, "F", "mrt zone index", status);
  if (status != 0) return;
  if (file_zone != zone) {
    edisp(feedback, std::string(name) + " linked to wrong zone index.");
    status = 1;
    return;
  }
  if (n != ZoneGeometryCounts.surfaces[zone]) {
    edisp(feedback, std::string(name) + " has different surface count to zone geometry.");
    status = 3;
    return;
  }
  if (sensors > 0 && MrtSensors.count[zone] == 0) MrtSensors.count[zone] = sensors;

  // A row that cannot be read whole (a value refused, or the file ending)
  // ends the reading: the table would otherwise be left out of step.
  for (int i = 1; i <= n; ++i) {
    Row row{};
    for (int j = 1; j <= n; ++j)
      row[static_cast<std::size_t>(j - 1)] = ZoneViewFactors.surface(i, j);
    read_row(unit, row, n, kMaxSurfaceViewFactor, "F", "view factors", status);
    for (int j = 1; j <= n; ++j)
      ZoneViewFactors.surface(i, j) = row[static_cast<std::size_t>(j - 1)];
    if (status != 0) return;
  }
  for (int i = 1; i <= n; ++i) {
    STRIPC1K(unit, line, 0, items, 1, "row sums", status);
    if (status != 0) return;
  }
  if (trace > 0) report_surface_table(feedback, n);

  const int count = MrtSensors.count[zone];
  if (count == 0) return;
  STRIPC1K(unit, line, 0, items, 1, "line 1", status);
  if (status != 0) return;
  if (!sensor_header(line)) {
    edisp(feedback, std::string(name) + " is missing a MRT sensor definition.");
    status = 1;
    return;
  }
  for (int s = 1; s <= count; ++s) {
    for (int f = 1; f <= kSensorFaces; ++f) {
      for (int j = 1; j <= n + kSensorFaces; ++j) ZoneViewFactors.sensor(s, f, j) = 0.0f;
    }
  }
  bool unconverted = false;
  for (int s = 1; s <= count; ++s) {
    read_sensor(unit, s, n, status, unconverted);
    if (status != 0) return;
  }
  // The file was read on, but it does not end as a success.
  if (unconverted) status = 2;
}

using RowLister = void (*)(int, int, std::span<const float>, char, std::string&, int, int&, int&);

// Writes the lines of the file; after a failed write it shows the warning,
// sets the status and refuses every further line.
class ViewFactorLines {
 public:
  ViewFactorLines(int unit, int& status) : unit_(unit), status_(status) {}

  bool put(std::string_view line) {
    if (status_ != 0) return false;
    const int st = write_line(unit_, line);
    if (st == 0) return true;
    USRMSG(" Problem writing to view factor & MRT sensor",
           is_permission_status(st) ? " file. No permission to write file."
                                    : " file. Check disk space or computed values.",
           "W");
    status_ = 1;
    return false;
  }

  // A row of values as the list writer places them, in as many lines as
  // needed, each after one blank.
  void put_row(const Row& row, int n, RowLister lister) {
    const std::span<const float> values(row.data(), static_cast<std::size_t>(n));
    for (int first = 1; first <= n;) {
      std::string text;
      int length = 0;
      int next = 0;
      lister(first, n, values, 'C', text, kRowTextWidth, length, next);
      if (!put(" " + cut(text, static_cast<std::size_t>(std::max(length, 0)))) || next <= 0) return;
      first = next + 1;
    }
  }

  void put_comment_line(int column, std::string_view data, std::string_view comment) {
    std::string line;
    CMTLINE(column, data, comment, line);
    put(trim_right(line));
  }

 private:
  int unit_;
  int& status_;
};

// The view factor a surface row holds for `v`. The rows keep four figures,
// so from 0.99995 to 1 a factor would be written "1.000", past the largest
// the reader takes: it is written as the largest four figures give below
// it.
float written_surface_factor(float v) {
  constexpr float kLargestWritten = 0.9999f;
  return v > kLargestWritten && v <= 1.0f ? kLargestWritten : v;
}

constexpr const char* kSensorHeaderComment =
    "OK, Xorig,  Yorig,  Zorig,   DX,    DY,    DZ, rotation,  name";

void write_sensor(ViewFactorLines& out, int s, int n) {
  const MrtSensorsType& m = MrtSensors;
  std::string text = std::string(8, ' ');
  append_whole_I(text, m.view_factor_flag[s], 8);
  for (float v :
       {m.origin_x[s], m.origin_y[s], m.origin_z[s], m.size_x[s], m.size_y[s], m.size_z[s]}) {
    append_whole_F(text, v, {8, 3});
  }
  append_whole_F(text, m.rotation[s], {7, 1});
  out.put(text + "  " + pad(m.name[s], kSensorNameWidth) + "   # sensor " + fmt_I(s, 2));
  out.put(m.view_factor_flag[s] == 1 ? "*mrt_viewfactors" : "*NOMRTVIEW");
  for (int f = 1; f <= kSensorFaces; ++f) {
    Row row{};
    for (int j = 1; j <= n; ++j)
      row[static_cast<std::size_t>(j - 1)] = ZoneViewFactors.sensor(s, f, j);
    out.put_row(row, n, RLIST16);
  }
}

}  // namespace

void ERMRT(int trace, int feedback, int unit, std::string_view file_name, int zone, int& status) {
  status = 0;
  std::string name(file_name);
  int ier = 0;
  OPENSEQ(unit, name, 1, ier);
  const std::string trimmed(trim_right(name));
  if (ier != 0) {
    edisp(feedback, "Viewfactor file " + trimmed + " could not be opened.");
    status = 1;
    return;
  }
  CurrentFileName.name = trimmed;
  read_view_factors(trace, feedback, unit, trimmed, zone, status);
  int fst = 0;
  FREEUNIT(unit, fst);
}

void MRTWRITE(std::string& file_name, std::string_view geometry_file, int n, int unit, int zone,
              char mode, int& status) {
  status = 0;
  // A sensor's name is one word of its line, or the line reads as another.
  for (int s = 1; s <= MrtSensors.count[zone]; ++s) {
    const std::string_view name = trim_right(MrtSensors.name[s]);
    if (name.empty() || one_word(name)) continue;
    refuse_to_write(file_name, "the name \"" + std::string(name) + "\" of sensor " +
                                   std::to_string(s) + " is not one word");
    status = 1;
    return;
  }
  int ier = 0;
  // Written beside the old file, which it replaces only whole.
  OPENSEQREPLACE(unit, file_name, 4, ier);
  if (ier != 0) {
    status = 1;
    return;
  }
  ViewFactorLines out(unit, status);
  const int sensors = MrtSensors.count[zone];
  out.put_comment_line(
      24, "*viewfactors",
      "zone viewfactors and MRT sensors for " + std::string(trim_right(ZoneNames.name[zone])));
  out.put("*geom  " + std::string(trim_right(geometry_file)));
  out.put_comment_line(24, fmt_I(sensors, 4) + fmt_I(n, 4) + fmt_I(zone, 4),
                       "number of mrt sensors & zone surfaces, zone index");
  out.put(mode == 'a' ? "# Area weighted zone viewfactors follow:" : "# Zone viewfactors follow:");
  for (int i = 1; i <= n; ++i) {
    Row row{};
    for (int j = 1; j <= n; ++j)
      row[static_cast<std::size_t>(j - 1)] = written_surface_factor(ZoneViewFactors.surface(i, j));
    out.put_row(row, n, RLIST12);
  }
  for (int i = 1; i <= n; ++i) {
    float sum = 0.0f;
    for (int j = 1; j <= n; ++j) sum += ZoneViewFactors.surface(i, j);
    out.put(" sum over row " + fmt_I(i, 3) + " is : " + whole_F(sum, {12, 8}));
  }
  if (sensors > 0) {
    out.put("# ");
    for (int s = 1; s <= sensors; ++s) {
      out.put_comment_line(14, "*mrt_sensor", kSensorHeaderComment);
      write_sensor(out, s, n);
    }
  }
  int fst = 0;
  CLOSESEQREPLACE(unit, status == 0, fst);
  if (fst != 0) status = 1;
}

}  // namespace halv
