// The head of a new model configuration written for a model made from a
// drawing: everything up to the "* Building" line and the model title. The
// DXF import then continues the same file with the zone lines and the tail.
#include <array>
#include <string>
#include <string_view>

#include "common/conversion_failures.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "common/written_numbers.h"
#include "dxf/cfg_from_dxf.h"
#include "model/conversion_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

constexpr int kFolderFieldWidth = 24;

// What a failed write of a line is reported as; Unchecked lines are not
// tested.
enum class Check { Name, Data, Unchecked };

// Every line of the head goes through here to the converter's output unit. A non-zero result from
// write_line gives a message chosen by check and then hands the file name to output_not_written;
// an Unchecked line returns before both.
void put(std::string_view line, Check check) {
  const int io = write_line(ConverterUnits.output, line);
  if (io == 0 || check == Check::Unchecked) return;
  edisp(TerminalChannels.output, check == Check::Name ? " Problem writing configuration name..."
                                                      : " Problem writing config data config...");
  output_not_written(unit_file_name(ConverterUnits.output));
}

std::string trimmed(std::string_view text) { return std::string(trim_right(text)); }

// A file name that names a file: not blank, not "UNKNOWN", its first two
// characters not blank.
bool names_a_file(std::string_view name) {
  // The last test looks at both columns together: " a.ctl" passes because its second column is
  // filled, while a name with two leading blanks does not. Anything that merely begins with
  // "UNKNOWN" is refused too.
  return !is_blank(name) && !name.starts_with("UNKNOWN") && !is_blank(columns(name, 1, 2));
}

// The root name of a model that has none yet: the configuration file's name
// without its ".cfg" ending.
std::string root_from_config_name(std::string_view file) {
  // For example "../cfg/house.cfg" loses its folders at the last slash, then its ending, and gives
  // "house".
  std::string_view name = trim(file);
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name = name.substr(slash + 1);
  }
  // The size must exceed 4, so that a file called just ".cfg" keeps its name instead of leaving an
  // empty root.
  if (name.size() > 4 && name.substr(name.size() - 4) == ".cfg") {
    name = name.substr(0, name.size() - 4);
  }
  return cut(name, kRootNameWidth);
}

void folder_lines() {
  const ModelFoldersType& f = ModelFolders;
  // Pointers into ModelFolders, so the strings are read when the lines are written, without
  // copying them here.
  const std::array<std::pair<std::string_view, const std::string*>, 8> folders = {{
      {"*zonpth ", &f.zones},
      {"*netpth ", &f.networks},
      {"*ctlpth ", &f.controls},
      {"*mscpth ", &f.misc},
      {"*radpth ", &f.radiance},
      {"*imgpth ", &f.images},
      {"*docpth ", &f.documents},
      {"*dbspth ", &f.databases},
  }};
  // Matched to the folders above by position: a folder added, removed or moved in one array needs
  // the same change in the other.
  constexpr std::array<std::string_view, 8> comments = {"  # path to zones",
                                                        "  # path to networks",
                                                        "  # path to controls",
                                                        "  # path to miscel files",
                                                        "  # path to radiance files",
                                                        "  # path to project images",
                                                        "  # path to project documents",
                                                        "  # path to local databases"};
  for (std::size_t i = 0; i < folders.size(); ++i) {
    put(std::string(folders[i].first) + pad(*folders[i].second, kFolderFieldWidth) +
            std::string(comments[i]),
        Check::Name);
  }
}

// Besides writing the line, this changes the model: a registration-only type becomes building
// only, and the connections file is named from the root, so root "house" gives "house.cnn". The
// root must therefore be set before this runs.
void index_line() {
  if (ConfigurationType.type == kRegistrationOnly) {
    ConfigurationType.type = kBuildingOnly;
    SurfaceConnections.file = cut(trimmed(ModelConfigFile.root) + ".cnn", kFileNameWidth);
  }
  // Read after the change above, so the number written agrees with the stored type. A type that is
  // neither plant only nor building and plant keeps the "Building only" comment.
  const int type = ConfigurationType.type;
  std::string comment = "# Building only";
  if (type == kPlantOnly) comment = "# Plant only";
  if (type == kBuildingAndPlant) comment = "# Building & Plant";
  std::string line = "*indx ";
  append_whole_I(line, type, 4);
  put(line + " " + comment, Check::Name);
}

// The configuration's reader takes its numbers as words: a value of the
// model (one read before the import, with -u, may hold any) that fills its
// field or is too wide for it is written whole, apart from the text before
// it.
void site_lines() {
  const SiteLocationType& s = SiteLocation;
  std::string line = whole_F(s.latitude, {7, 3}) + "  ";
  append_whole_F(line, s.longitude, {7, 3});
  put(line + "   # Latitude & Longitude diff", Check::Unchecked);
  line = whole_I(s.exposure, 7) + "  ";
  append_whole_F(line, s.ground_reflectance, {6, 3});
  put(line + "   # Site exposure & ground refl", Check::Unchecked);
  // The three view values form a line of their own, written for exposure 8 and left out for any
  // other exposure.
  if (s.exposure == 8) {
    line.clear();
    for (float view : {s.sky_view, s.ground_view, s.building_view}) {
      append_whole_F(line, view, {8, 3});
    }
    put(line + "   # views to sky ground buildings", Check::Unchecked);
  }
}

// One row of the database table: the index into ModelDatabases.name, the two keywords that
// database_line_keyword is given to choose from, and the text put after the file name.
struct DatabaseLine {
  int db;
  std::string_view plain;
  std::string_view standard;
  std::string_view comment;
};

void database_lines() {
  put("* DATABASES", Check::Unchecked);
  constexpr std::array<DatabaseLine, 8> kLines = {{
      {kMaterialsDb, "*mat  ", "*stdmat  ", ""},
      {kMultilayerDb, "*mlc  ", "*stdmlc  ", ""},
      {kOpticsDb, "*opt  ", "*stdopt  ", ""},
      {kPressureDb, "*prs  ", "*stdprs  ", ""},
      {kProfilesDb, "*evn  ", "*stdevn  ", ""},
      {kMouldDb, "*mould  ", "*stdmould  ", " # mould isopleths"},
      {kWeatherDb, "*clm  ", "*stdclm  ", ""},
      {kPlantComponentDb, "*pdb  ", "*stdpdb  ", ""},
  }};
  for (const DatabaseLine& d : kLines) {
    const std::string_view keyword = database_line_keyword(d.db, d.plain, d.standard);
    // An empty keyword means this database gets no line at all.
    if (keyword.empty()) continue;
    put(std::string(keyword) + trimmed(ModelDatabases.name[d.db]) + std::string(d.comment),
        d.db == kWeatherDb ? Check::Data : Check::Name);
  }
}

// A constant model writes nothing. Otherwise "*gref" carries the model number, the twelve monthly
// values and the snow value, in that order; a second line follows only for the simple model (snow
// days per month) or the advanced one (the snow depth file).
void ground_reflectance_lines() {
  const GroundReflectanceType& g = GroundReflectance;
  if (g.model == kConstantReflectance) return;
  std::string line = "*gref ";
  append_whole_I(line, g.model, 1);
  for (int m = 1; m <= kMonthsInYear; ++m) {
    // A value such as 0.200 takes all five columns of its field, so a blank is added before each
    // number to keep the words apart.
    line += " ";
    append_whole_F(line, g.monthly[m], {5, 3});
  }
  line += " ";
  append_whole_F(line, g.snow, {5, 3});
  put(line, Check::Unchecked);
  if (g.model == kSimpleReflectance) {
    std::string days = "*snow";
    for (int m = 1; m <= kMonthsInYear; ++m) {
      days += " ";
      append_whole_I(days, g.snow_days[m], 2);
    }
    put(days, Check::Unchecked);
  } else if (g.model == kAdvancedReflectance) {
    put("*sndf " + trimmed(g.snow_depth_file), Check::Data);
  }
}

// Images are numbered from 1 to count, so a count of zero writes no line. Format and focus are
// padded to kImageCodeWidth, with two blanks after each, ahead of the file name.
void image_lines() {
  const ModelImagesType& im = ModelImages;
  for (int i = 1; i <= im.count; ++i) {
    put("*img " + pad(im.format[i], kImageCodeWidth) + "  " + pad(im.focus[i], kImageCodeWidth) +
            "  " + trimmed(im.file[i]),
        Check::Unchecked);
    // The documentation line comes straight after the image it belongs to, and is written only
    // when the version is above 3.
    if (ConfigVersion.version > 3) put("*imdoc " + trimmed(im.documentation[i]), Check::Data);
  }
}

// Nothing is written unless given is exactly 1. Then come a comment line, one line with the
// primary factors of all end uses, and one emissions line per end use.
void energy_lines() {
  const EnergyFactorsType& e = EnergyFactors;
  if (e.given != 1) return;
  put("# prim energy conv (heat,cool,lights,fan,sml pwr,hot water)", Check::Data);
  std::string factors = "*pmorphel ";
  for (int use = 1; use <= kEndUses; ++use) append_whole_F(factors, e.primary[use], {6, 3});
  put(factors, Check::Data);
  // The rows stand in the order of the end uses, which is also the order named in the comment line
  // above: heating, cooling, lights, fans, small power, hot water.
  constexpr std::array<std::pair<std::string_view, std::string_view>, kEndUses> kEmissions = {{
      {"*htemis ", " # heating emissions CO2,NOX,SOX"},
      {"*clemis ", " # cooling emissions CO2,NOX,SOX"},
      {"*ltemis ", " # lighting emissions CO2,NOX,SOX"},
      {"*fnemis ", " # fan/pump emissions CO2,NOX,SOX"},
      {"*spemis ", " # small power emissions CO2,NOX,SOX"},
      {"*hwemis ", " # dhw emissions CO2,NOX,SOX"},
  }};
  for (int use = 1; use <= kEndUses; ++use) {
    // End uses count from 1 but the table from 0, so use 1 (heating) takes row 0.
    std::string line(kEmissions[static_cast<std::size_t>(use - 1)].first);
    for (int gas = 1; gas <= kEmissionGases; ++gas) {
      append_whole_F(line, e.emission(use, gas), {9, 3});
    }
    put(line + std::string(kEmissions[static_cast<std::size_t>(use - 1)].second), Check::Data);
  }
}

}  // namespace

// Writes the lines in file order to the converter's output unit, which is neither opened nor
// closed here; output_file only supplies the name shown in the head and, if needed, the root.
// status is set to 0 at the start and not touched again: a failed write is reported by put
// instead.
void MKCFGDXF(const std::string& output_file, int& status) {
  status = 0;
  const std::string file = cut(output_file, kFileNameWidth);
  // A new model has no root name yet: it takes the configuration's name, so
  // that the "*root" line and the connections file are named.
  if (is_blank(ModelConfigFile.root)) ModelConfigFile.root = root_from_config_name(file);

  std::string stamp;
  dstamp(stamp);
  put("* CONFIGURATION3.0", Check::Name);
  put("# Halvetra system configuration defined by file ", Check::Name);
  put("# " + trimmed(file), Check::Name);
  put("*date " + pad(stamp, 24) + "  # latest file modification ", Check::Name);
  put("*root " + trimmed(ModelConfigFile.root), Check::Name);
  folder_lines();
  // Follows the root assignment above, because the connections file name may be built from the
  // root here.
  index_line();
  site_lines();
  database_lines();
  ground_reflectance_lines();
  // Control and contents files are optional: their lines are left out when the stored name does
  // not name a file.
  if (names_a_file(ModelControlFile.file))
    put("*ctl  " + trimmed(ModelControlFile.file), Check::Data);
  if (names_a_file(ModelNotesFiles.contents)) {
    put("*contents " + trimmed(ModelNotesFiles.contents), Check::Data);
  }
  std::string year = "*year  ";
  append_whole_I(year, SimulationOptions.year, 4);
  put(year + " # assessment year", Check::Data);
  image_lines();
  energy_lines();
  put("* PROJ LOG", Check::Unchecked);
  // The notes file name and the title below have no keyword of their own; each stands on the line
  // after its heading and is written without a test for blank, so the heading is followed by its
  // line even when the text is empty.
  put(trimmed(ModelNotesFiles.notes), Check::Unchecked);
  put("* Building", Check::Unchecked);
  put(trimmed(ModelTitle.title), Check::Unchecked);
}

}  // namespace halv
