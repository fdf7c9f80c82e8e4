// The configuration file from its header line to the last database line:
// header, folders, luminaires, configuration type, site and databases.
#include <algorithm>
#include <array>
#include <string>

#include "common/dates.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/written_numbers.h"
#include "config/config_writer.h"
#include "config/config_writer_lines.h"
#include "model/model_description.h"

namespace halv::config_writer {
namespace {

// The version line is written for versions 4 and 3 only; the date and root lines follow whatever
// the version.
void write_header(ConfigLines& out) {
  if (ConfigVersion.version == 4) {
    out.commented(kNarrowComment, "* CONFIGURATION4.0", "Halvetra model configuration V4");
  } else if (ConfigVersion.version == 3) {
    out.commented(kNarrowComment, "* CONFIGURATION3.0", "Halvetra model configuration V3");
  }
  std::string stamp;
  dstamp(stamp);
  out.commented(kNarrowComment, "*date " + fmt_A(stamp, kStampWidth), "latest file modification");
  // A failure here is reported as a failed name, while the lines before it use the default data
  // failure.
  out.put(keyword_name("*root ", ModelConfigFile.root), Failure::Name);
}

// One row of the folder table. The pointer to member names a field of ModelFoldersType without
// reading it, so the table can be constant while the path is taken from ModelFolders when the line
// is written.
struct FolderLine {
  const char* keyword;
  std::string ModelFoldersType::*folder;
  const char* comment;
};

// Row order is the order of the lines in the file. A new folder needs a row here and a larger
// array size; write_folders itself stays unchanged.
constexpr std::array<FolderLine, 9> kFolderLines{{
    {"*zonpth ", &ModelFoldersType::zones, "path to zone files"},
    {"*netpth ", &ModelFoldersType::networks, "path to network files"},
    {"*ctlpth ", &ModelFoldersType::controls, "path to control files"},
    {"*mscpth ", &ModelFoldersType::misc, "path to miscel. files"},
    {"*radpth ", &ModelFoldersType::radiance, "path to radiance files"},
    {"*imgpth ", &ModelFoldersType::images, "path to project images"},
    {"*docpth ", &ModelFoldersType::documents, "path to project documents"},
    {"*dbspth ", &ModelFoldersType::databases, "path to local databases"},
    {"*tmppth ", &ModelFoldersType::temporary, "path to temporary files"},
}};

void write_folders(ConfigLines& out) {
  for (const FolderLine& line : kFolderLines) {
    // Paths are padded to the folder width rather than trimmed.
    out.commented(kNarrowComment, line.keyword + pad(ModelFolders.*line.folder, kFolderWidth),
                  line.comment);
  }
  out.commented(kNarrowComment,
                keyword_integers("*radcore ", {SimulationOptions.radiance_cores}, 2),
                "cores available to Radiance");
}

void write_luminaires(ConfigLines& out) {
  const IesEntitiesType& ies = IesEntities;
  // Without luminaires neither "*ies" nor the closing "*endies" is written.
  if (ies.count < 1) return;
  out.commented(kNarrowComment, keyword_integers("*ies ", {ies.count}, 2),
                "number of IES entities");
  // Limits the loop to the entries the store can hold.
  const int count = std::min(ies.count, kMaxIesEntities);
  for (int e = 1; e <= count; ++e) {
    // The trimmed name varies in length, so a comma separates it from the menu text.
    out.put(
        "*nameies " + std::string(trim_right(ies.name[e])) + ", " + pad(ies.menu[e], kIesMenuWidth),
        Failure::Name);
    out.put(keyword_name("*iesraw ", ies.raw_file[e]) + "  # raw data", Failure::Name);
    out.put(keyword_reals("*fixture ", {ies.length[e], ies.width[e], ies.height[e]}, {7, 3}) + " " +
            pad(ies.axis[e], 1) + "  # length, width, height");
    // The number of steps comes first and the step values follow on the same line: 3 steps give
    // the number 3 and then three values. With 0 steps the loop does not run and the line holds
    // only the number.
    std::string steps = keyword_integers("*ctlies ", {ies.steps[e]}, 2);
    const int step_count = std::min(ies.steps[e], kMaxIesSteps);
    for (int s = 1; s <= step_count; ++s) append_whole_F(steps, ies.step(e, s), {5, 2});
    out.put(steps, Failure::Name);
  }
  out.put("*endies ", Failure::Name);
}

const char* configuration_type_comment(int type) {
  switch (type) {
    case kRegistrationOnly:
      return "project registration";
    case kPlantOnly:
      return "plant only";
    case kBuildingAndPlant:
      return "building & plant";
    // Any type without a case of its own is described as building only, in step with the default
    // branch of write_building_to_end. Change the two together.
    default:
      return "building only";
  }
}

void write_type_and_site(ConfigLines& out) {
  const SiteLocationType& site = SiteLocation;
  out.commented(kNarrowComment, keyword_integers("*indx ", {ConfigurationType.type}, 4),
                configuration_type_comment(ConfigurationType.type));
  // This line and the exposure line have no keyword, so they can be told apart only by their place
  // after "*indx". Keep their order.
  std::string position = whole_F(site.latitude, kLatitudeField) + "  ";
  append_whole_F(position, site.longitude, kLongitudeDifferenceField);
  out.commented(kNarrowComment, position,
                "latitude & longitude difference (from reference meridian)");
  std::string exposure = whole_I(site.exposure, 7) + "  ";
  append_whole_F(exposure, site.ground_reflectance, {6, 3});
  out.commented(kNarrowComment, exposure, "site exposure & ground reflectivity");
  // Only exposure 8 is followed by the three view values, so this line's presence depends on the
  // exposure number just written; exposure 7, for instance, has no such line.
  if (site.exposure == 8) {
    out.commented(kNarrowComment,
                  keyword_reals("", {site.sky_view, site.ground_view, site.building_view}, {8, 3}),
                  "views to sky, ground & surrounding obstructions");
  }
}

// A database line: the first keyword for a database used as named or held
// with the model, the second for one in the standard database folder; any
// other location writes no line.
struct DatabaseLine {
  // Used twice: to choose the keyword and to look up the name in ModelDatabases.
  int database;
  const char* keyword;
  const char* standard_keyword;
};

// database_line_keyword chooses between the row's two keywords. For the materials database that
// means "*mat" or "*stdmat", and an empty result means that no line is written.
void write_database(ConfigLines& out, const DatabaseLine& line) {
  const std::string_view keyword =
      database_line_keyword(line.database, line.keyword, line.standard_keyword);
  if (!keyword.empty()) out.put(keyword_name(keyword, ModelDatabases.name[line.database]));
}

// Written in row order, ahead of the ground reflectance and multi-year climate lines.
constexpr std::array<DatabaseLine, 9> kDatabaseLines{{
    {kMaterialsDb, "*mat ", "*stdmat "},
    {kCfcLayersDb, "*cfcdb ", "*stdcfcdb "},
    {kMultilayerDb, "*mlc ", "*stdmlc "},
    {kOpticsDb, "*opt ", "*stdopt "},
    {kPressureDb, "*prs ", "*stdprs "},
    {kProfilesDb, "*evn ", "*stdevn "},
    {kWeatherDb, "*clm ", "*stdclm "},
    {kMiscComponentsDb, "*mscldb ", "*stdmscldb "},
    {kMouldDb, "*mould ", "*stdmould  "},
}};

// Kept apart from the table above because the ground reflectance and "*myclm" lines come between
// the two groups in the file.
constexpr std::array<DatabaseLine, 3> kLateDatabaseLines{{
    {kPlantComponentDb, "*pdb ", "*stdpdb "},
    {kSbemDb, "*sbem ", "*stdsbem "},
    {kPredefinedDb, "*predef ", "*stdpredef "},
}};

// The three tests are independent, not alternatives, so a model can write more than one line: its
// "*gref" values and then the snow days or the snow depth file it needs.
void write_ground_reflectance(ConfigLines& out) {
  const GroundReflectanceType& ground = GroundReflectance;
  if (ground.model > kConstantReflectance) {
    std::string line = "*gref ";
    append_whole_I(line, ground.model, 1);
    // The line holds the model number, the monthly values in order, and last the single value for
    // snow, so the reader has to know how many months precede it.
    for (float value : ground.monthly) {
      line += ' ';
      append_whole_F(line, value, {5, 3});
    }
    line += ' ';
    append_whole_F(line, ground.snow, {5, 3});
    out.put(line);
  }
  if (ground.model == kSimpleReflectance) {
    std::string line = "*snow";
    for (int days : ground.snow_days) {
      line += ' ';
      append_whole_I(line, days, 2);
    }
    out.put(line);
  }
  if (ground.model == kAdvancedReflectance) out.put(keyword_name("*sndf ", ground.snow_depth_file));
}

void write_databases(ConfigLines& out) {
  out.put("* DATABASES");
  for (const DatabaseLine& line : kDatabaseLines) write_database(out, line);
  write_ground_reflectance(out);
  // Any nonzero flag writes this line; the name itself is not tested.
  if (ModelSideFiles.multi_year_climate.given != 0) {
    out.put(keyword_name("*myclm ", ModelSideFiles.multi_year_climate.name));
  }
  for (const DatabaseLine& line : kLateDatabaseLines) write_database(out, line);
}

}  // namespace

void write_header_to_databases(ConfigLines& out) {
  write_header(out);
  write_folders(out);
  write_luminaires(out);
  write_type_and_site(out);
  write_databases(out);
}

}  // namespace halv::config_writer
