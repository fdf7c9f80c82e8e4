/*
 * Fills Aim2InputData and Aim2WindowControl from the AIM-2 text file named in Aim2InputFile.
 * AIM2_readin sets defaults, opens the file and passes it to read_file, which takes the sections
 * in the order they stand: version, air tightness, leakage and site, zones, then a window section
 * that depends on the version. Aim2Reading keeps the current line and a position in it, so value
 * reads move along one line until next() fetches another. The steps stop at the first failure,
 * leaving earlier values in the stores and a non-zero status.
 */
#include <cmath>
#include <string>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/getters.h"
#include "common/line_readers.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "model/model_description.h"
#include "sidefiles/aim2.h"

namespace halv {

namespace {

constexpr int kAimUnitOffset = 10;
// Used for files without a version line, which can give an ELA but no discharge coefficient.
constexpr float kDefaultElaDischarge = 0.611f;

int out() { return TerminalChannels.output; }

// One reading of the input file. A value that cannot be read shows its
// message; every step then returns false.
class Aim2Reading {
 public:
  explicit Aim2Reading(int unit) : unit_(unit) {}
  int status = 0;
  // Number of items on the line last read; read_zones uses it to tell which optional zones are
  // there.
  int items = 0;

  bool next(std::string_view description, int expected = 0) {
    STRIPC(unit_, line_, expected, items, 1, description, status);
    pos_ = 0;
    return status == 0;
  }
  // The first line, and whether it is the version line.
  bool first_line(bool& version_line) {
    if (!next("AIM-2 Data")) return false;
    std::string word;
    int st = 0;
    EGETW(line_, pos_, word, 20, "-", "Aim File Version", st);
    version_line = word.rfind("FileVersion", 0) == 0;
    // A file without a version line begins with its data, so the position goes back and
    // read_air_tightness reads the same line again.
    if (!version_line) pos_ = 0;
    return true;
  }
  bool integer(int& field, int minimum, int maximum, std::string_view label,
               std::string_view message) {
    EGETWI(line_, pos_, field, minimum, maximum, "F", label, status);
    return status == 0 || failed(message);
  }
  bool real(float& field, float minimum, float maximum, std::string_view label,
            std::string_view message) {
    EGETWR(line_, pos_, field, minimum, maximum, "F", label, status);
    return status == 0 || failed(message);
  }
  const std::string& line() const { return line_; }

 private:
  bool failed(std::string_view message) {
    edisp(out(), message);
    return false;
  }
  int unit_;
  std::string line_;
  int pos_ = 0;
};

// read_file stores exactly 0 when there is no version line; the tolerance also takes a written
// version 0.0 as none.
bool no_version(float version) { return std::fabs(version) < 0.001f; }

bool read_air_tightness(Aim2Reading& r) {
  Aim2InputDataType& d = Aim2InputData;
  if (!r.integer(d.air_tightness_type, 1, 6, " air tightness type ",
                 " Cannot read air tightness type.")) {
    return false;
  }
  // Types 3 to 6 need no test figures: AIM2_COandN derives the flow from the volume.
  if (d.air_tightness_type != 1 && d.air_tightness_type != 2) return true;
  const auto fifty_pascal = [&](std::string_view q50_label) {
    return r.real(d.ach_50pa, 0.1f, 30.0f, q50_label, " Cannot read ac/h at 50Pa.") &&
           r.real(d.ela_pressure, 4.0f, 10.0f, " ELA deltaP", " Cannot read ELA press diff.");
  };
  // Files without a version carry an ELA flag in place of the blower door option. The flag is
  // turned into option 3 or 2 here, so AIM2_COandN has one form to deal with.
  if (no_version(d.version)) {
    if (!fifty_pascal(" ac/h at 50Pa")) return false;
    if (!r.integer(d.ela_given, 0, 1, " ELA given flag ", " Cannot read ELA given flag")) {
      return false;
    }
    if (d.ela_given == 1) {
      if (!r.real(d.ela, 0.1f, 7999.0f, " ELA", " Cannot read ELA.")) return false;
      d.blower_door_option = 3;
      d.ela_discharge = kDefaultElaDischarge;
    } else {
      d.blower_door_option = 2;
      // Holds the place until AIM2_COandN works out the ELA from the air change rate.
      d.ela = 0.0f;
    }
    return true;
  }
  if (!r.integer(d.blower_door_option, 1, 3, " blower door input option ",
                 " Cannot read blower door input option.")) {
    return false;
  }
  switch (d.blower_door_option) {
    case 1:
      return r.real(d.flow_coefficient, 0.0f, 10.0f, " flow coefficient C0 ",
                    " Cannot read flow coefficient C0.") &&
             r.real(d.flow_exponent, 0.5f, 1.0f, " flow exponent n",
                    " Cannot read flow exponent n.");
    case 2:
      return fifty_pascal("ac/h at 50Pa");
    // Option 3, the last of the range asked for. The range for Cd includes 0, which AIM2_COandN
    // turns down with a message.
    default:
      return fifty_pascal("ac/h at 50Pa") &&
             r.real(d.ela, 0.1f, 7999.0f, "ELA", " Cannot read ELA.") &&
             r.real(d.ela_discharge, 0.0f, 1.0f, " Cd for ELA ", " Cannot read Cd for ELA.");
  }
}

bool read_leakage_and_site(Aim2Reading& r) {
  Aim2InputDataType& d = Aim2InputData;
  if (!r.next(" AIM-2 data")) return false;
  if (!r.integer(d.user_leakage, 0, 1, " user-spec leakage ",
                 " Cannot read flag for leakage inputs.")) {
    return false;
  }
  if (d.user_leakage == 1 &&
      !(r.real(d.ceiling_share, 0.0f, 1.0f, " ceiling leakage", " Cannot read ceiling leakage.") &&
        r.real(d.wall_share, 0.0f, 1.0f, " wall leakage", " Cannot read wall leakage.") &&
        r.real(d.floor_share, 0.0f, 1.0f, " floor leakage", " Cannot read floor leakage."))) {
    return false;
  }
  // The chain follows the file: && works left to right, so the operand order is the order of
  // values on the line, and each next() moves to a new line. Swapping two operands would store
  // values in the wrong fields.
  return r.next(" AIM-2 data") &&
         r.integer(d.station_terrain, 1, 8, " terrain at weather stat",
                   " Cannot read flag for terrain at weather.") &&
         r.integer(d.site_terrain, 1, 8, " terrain at building",
                   " Cannot read flag for terrain at building.") &&
         r.integer(d.wall_shielding, 1, 5, " shielding on walls",
                   " Cannot read flag for shielding on walls.") &&
         r.integer(d.flue_shielding, 1, 5, " shielding on flue",
                   " Cannot read flag for shielding on flue.") &&
         r.real(d.anemometer_height, 0.1f, 100.0f, " anemometor",
                " Cannot read anemometor height.") &&
         r.next(" AIM-2 data") &&
         r.real(d.eaves_height, 1.0f, 10.0f, " building eaves",
                " Cannot read building eaves height.") &&
         r.next(" AIM-2 data") &&
         r.real(d.furnace_flue, 0.0f, 500.0f, " furnace flue",
                " Cannot read furnace flue diameter.") &&
         r.real(d.fireplace_1_flue, 0.0f, 500.0f, " fireplace 1 flue",
                " Cannot read fireplace 1 flue diameter.") &&
         r.real(d.fireplace_2_flue, 0.0f, 500.0f, " fireplace 2 flue",
                " Cannot read fireplace 2 flue diameter.") &&
         r.real(d.dhw_1_flue, 0.0f, 500.0f, " DHW 1 flue", " Cannot read DHW 1 flue diameter.") &&
         r.real(d.dhw_2_flue, 0.0f, 500.0f, " DHW 2 flue", " Cannot read DHW 2 flue diameter.");
}

bool read_zones(Aim2Reading& r) {
  Aim2InputDataType& d = Aim2InputData;
  if (!(r.next(" AIM-2 data") &&
        r.integer(d.reference_zone, 1, 10, " reference zone", " Cannot read reference zone.") &&
        r.next(" AIM-2 data") &&
        r.integer(d.infiltration_zones, 1, 30, " num zones with infil",
                  " Cannot read num of zones with infil."))) {
    return false;
  }
  // Arrays from an earlier reading are released before new ones are made. The second array is
  // sized by ModelSize.zones, so the model must be known by now.
  AIM2_dealloc();
  AIM2_zone_infil.allocate(d.infiltration_zones);
  AIM2_infil_to_zones.allocate(ModelSize.zones);
  // The zone numbers stand on the line that gave the count, as no next() comes between: "3 1 2 4"
  // names zones 1, 2 and 4.
  for (int i = 1; i <= d.infiltration_zones; ++i) {
    if (!r.integer(AIM2_zone_infil[i], 1, 30, " zone receiving infil", " zone receiving infil.")) {
      return false;
    }
  }
  if (!r.next(" AIM-2 data", 99)) return false;
  if (!r.integer(d.basement_zone, 0, 10, " basement zone", " Cannot read basement zone.")) {
    return false;
  }
  // Cleared first because both are optional. A line "1" leaves both at 0, meaning none; "1 0 3"
  // has no crawl space and attic zone 3, so the 0 is needed to reach the third place.
  d.crawl_space_zone = 0;
  d.attic_zone = 0;
  return (r.items < 2 || r.integer(d.crawl_space_zone, 0, 10, " Crawl Space zone",
                                   " Cannot read Crawl Space zone.")) &&
         (r.items < 3 || r.integer(d.attic_zone, 0, 10, " attic zone", " Cannot read attic zone."));
}

// The window operation of a version 3 file: an optional line
// "*ach_windows_open <rate>". False (after its message) when the rate is no
// number: the file is not taken as if it held the rate the store had.
bool read_windows_open(int unit) {
  std::string line;
  int items = 0;
  int st = 0;
  LSTRIPC(unit, line, 0, items, 0, "AIM-2 window operation", st);
  // The line is optional, so a failed read, another number of words or another tag counts as
  // success and keeps the rate as it was.
  if (st != 0 || NWORDS(line) != 2) return true;
  int pos = 0;
  std::string tag;
  std::string value;
  EGETW(line, pos, tag, 32, "-", "AIM-2 window operation", st);
  EGETW(line, pos, value, 32, "-", "AIM-2 window operation", st);
  if (tag != "*ach_windows_open") return true;
  int failure = 0;
  const float rate = RDREAL(value, failure);
  if (failure != 0) {
    edisp(out(), " Cannot read air changes with windows open.");
    return false;
  }
  Aim2InputData.ach_windows_open = rate;
  return true;
}

// The window control of files of versions 2.x.
bool read_window_control(Aim2Reading& r) {
  Aim2WindowControlType& w = Aim2WindowControl;
  int flag = 0;
  if (!(r.next(" AIM-2 data") &&
        r.integer(flag, 0, 1, " Flag for window control", "Cannot read window Control Flag"))) {
    return false;
  }
  w.on = flag > 0;
  // With the control off the rest of the line is not read and the other fields of the store keep
  // their values.
  if (!w.on) return true;
  return r.integer(w.sensor_zone, 1, kMaxZones, " Zone of cooling sys sensor",
                   "Cannot read cooling sys zone for win control") &&
         r.real(w.high_setpoint, 0.0f, 500.0f, " Window Control High Setpoint",
                " Cannot read window high setpoint.") &&
         r.real(w.low_setpoint, 0.0f, 500.0f, " Window Low Setpoint",
                "Cannot read window low setpoint.") &&
         r.real(w.delta_t, 0.0f, 100.0f, " Temperature Difference Required",
                " Cannot read DeltaT (Tint-Text) for window control") &&
         r.real(w.min_ambient, -100.0f, 100.0f, " Minimum ambient temperature required",
                " Cannot read Min ambient temp for window control");
}

bool read_file(Aim2Reading& r, int unit) {
  Aim2InputDataType& d = Aim2InputData;
  bool version_line = false;
  if (!r.first_line(version_line)) return false;
  if (version_line) {
    // After the version, next() moves on to the data line where read_air_tightness starts; without
    // a version line that line is already the current one.
    if (!r.real(d.version, 0.0f, 100.0f, "Version Number", " Cannot read AIM-2 Version Number.") ||
        !r.next(" AIM-2 data")) {
      return false;
    }
  } else {
    d.version = 0.0f;
  }
  if (!read_air_tightness(r) || !read_leakage_and_site(r) || !read_zones(r)) return false;
  // Tested from the highest down: 3.0 and above take the optional rate line, 2.x the window
  // control, and anything lower ends after the zones.
  if (d.version >= 3.0f) {
    return read_windows_open(unit);
  } else if (d.version >= 2.0f) {
    return read_window_control(r);
  }
  return true;
}

}  // namespace

void AIM2_readin(int& status) {
  // Has to run before the file is read; later it would overwrite what was read.
  AIM2_defaults();
  const int unit = BaseFileUnit.unit + kAimUnitOffset;
  int ier = 0;
  FREEUNIT(unit, ier);
  std::string name(trim(Aim2InputFile.file));
  status = 0;
  OPENSEQ(unit, name, 1, status);
  if (status == 0) {
    CurrentFileName.name = name;
    Aim2Reading r(unit);
    // A failure can leave r.status at 0, as when read_windows_open rejects the rate, so 1 is set
    // to let the caller see it.
    if (!read_file(r, unit)) status = r.status != 0 ? r.status : 1;
  }
  FREEUNIT(unit, ier);
  if (status != 0) edisp(out(), " AIM-2 input file error.");
}

}  // namespace halv
