/*
 * Composes text lines from the stores of one zone and hands each to an edisp-type call as soon as
 * it is ready, so the order of statements is the order of the report. The four public routines can
 * be called in any order and pass nothing to one another; helpers in the unnamed namespace cut,
 * round and lay out the fields. Two choices shape the text: the report trace flag selects document
 * or plain wording, and the zone's geometry file version selects the tagged or the older surface
 * table. The vertex listing uses neither and has one layout.
 */
#include "geometry/geometry_reports.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/common_stores.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/number_text.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "geometry/other_side_texts.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

namespace {

// Areas are padded to this width in surface_row, so the azimuth column starts at the same place in
// each row.
inline constexpr int kAreaColumns = 7;        // the area text shown of each surface row
inline constexpr int kWrappedVertexRow = 27;  // vertex lists this long are wrapped
inline constexpr int kVertexRowWrapWidth = 100;
inline constexpr int kManySurfaces = 4;  // beyond this a vertex row shows indices

// Read afresh at each call, also once or more per table row. The flag has to stay unchanged while
// a report is being written, or its headings and rows would follow different layouts.
bool document_form() { return ReportTraceFlag.flag != 0; }

// A text of the stores shown with its stored trimmed length.
std::string stored(const std::string& text, int length) {
  // A negative length counts as zero; cast directly to std::size_t it would become a huge length
  // instead of an empty text.
  return cut(text, static_cast<std::size_t>(std::max(length, 0)));
}

std::string zone_name(int zone) {
  return stored(ZoneNames.name[zone], ZoneNames.name_length[zone]);
}

std::string count_text(int value) {
  std::string text;
  int length = 0, status = 0;
  INTSTR(value, text, length, status);
  return text;
}

// Only the text from SIGFIGSTR is used; the rounded number is dropped. The digits come from
// ReportPrecision, so that setting governs the areas and the volume in these reports, but not the
// coordinates or angles, which have fixed formats.
std::string figures(float value) {
  float rounded = 0.0f;
  std::string text;
  int length = 0;
  SIGFIGSTR(value, ReportPrecision.digits, rounded, text, length);
  return text;
}

// The name of a receiving surface of the zone; a blank name for an item
// that names no surface of the zone.
std::string receiving_surface(int zone, int surface) {
  // Checked against both the zone's own count and the store's limit before the name is looked up.
  // In a zone of 6 surfaces, items 0 and 7 both give a blank field, as wide as a real name, so the
  // sentence around it keeps its spacing.
  if (surface < 1 || surface > std::min(ZoneGeometryCounts.surfaces[zone], kMaxSurfaces)) {
    return pad("", kNameWidth);
  }
  return pad(SurfaceAttributes.name(zone, surface), kNameWidth);
}

bool tagged_version(int zone) {
  bool close = false;
  // Compared with a tolerance because 1.1 has no exact float value. Version 1.0 is 0.1 away, well
  // outside 0.01, and so counts as the older form. GEOWRITE uses the same tolerance when it sets
  // the version.
  CLOSETO(GeometryFileVersions.version[zone], 1.1f, 0.01f, close);
  return close;
}

// The heading lines of the surface table.
void surface_headings(int channel, bool tagged) {
  // The branches mirror those in surface_row, and a column changed in one must be changed in the
  // other. The document layout exists for tagged zones only: an older-form zone gets the plain
  // headings even while the trace flag is set.
  if (tagged && document_form()) {
    edisp(channel,
          "ID   Area (m^2^)  Azimuth   Elevation  Name          Use primary  "
          "Construction name          Environment other side");
    edisp(channel,
          "---  -----------  --------  ---------  ------------  -----------  "
          "-------------------------  ------------------------");
  } else if (tagged) {
    edisp(channel,
          " Sur| Area  |Azim|Elev|     Surface         | Construction            |Environment");
    edisp(channel,
          "    | m^2   |deg |deg | name       |use     | name                    |other side ");
  } else {
    edisp(channel,
          " Sur| Area  |Azim|Elev| Surface    | Geometry | Construction          |Environment");
    edisp(channel,
          "    | m^2   |deg |deg | name       |type |loca| name                  |other side ");
  }
}

// One row of the surface table.
std::string surface_row(int zone, int s, bool tagged, int mode) {
  const SurfaceAttributesType& a = SurfaceAttributes;
  std::string other_side;
  // The other-side text is composed only when the last column will show it; mode 0 prints the
  // boundary tag instead.
  if (mode != 0) OTHERSIDETXT(zone, s, other_side);

  const std::string& construction = a.construction(zone, s);
  int width = 24;
  if (tagged && document_form()) {
    width = 25;
  } else if (!tagged) {
    // In the older layout the construction field follows the name's length, with a minimum of 19.
    // A name of 10 characters gets 19 and one of 22 gets 22; one of 30 gets 30 in mode 0 but 24 in
    // any other mode. The last column can therefore start at different places from row to row.
    width = std::max(static_cast<int>(trimmed_length(construction)), 19);
    if (mode != 0) width = std::min(width, 24);
  }

  const float azimuth = SurfaceDerivedGeometry.SURAZI(zone, s);
  const float elevation = SurfaceDerivedGeometry.SURELV(zone, s);
  std::string row =
      fmt_I(s, 3) + "  " + pad(figures(SurfaceDerivedGeometry.SURAREA(zone, s)), kAreaColumns);
  const std::string name = pad(a.name(zone, s), kNameWidth);
  const std::string construction_field = pad(construction, static_cast<std::size_t>(width));
  const std::string boundary = a.boundary(zone, s);
  if (tagged && document_form()) {
    if (mode == 0) {
      row += fmt_F(azimuth, 10, 0) + fmt_F(elevation, 11, 0) + "      " + name + "  " +
             pad(a.use_1(zone, s), 8) + "    " + construction_field + "  " + pad(boundary, 15);
    } else {
      // The other-side text is taken from its column 4 on, so its first three columns do not
      // appear in the document table. The plain tagged row below shows the text from its start.
      row += fmt_F(azimuth, 10, 0) + fmt_F(elevation, 10, 0) + "       " + name + "  " +
             pad(a.use_1(zone, s), 9) + "    " + construction_field + "  " +
             std::string(trim_right(columns(other_side, 4, kOtherSideTextWidth)));
    }
  } else if (tagged) {
    row += fmt_F(azimuth, 5, 0) + fmt_F(elevation, 5, 0) + " " + name + " " +
           pad(a.use_1(zone, s), 8) + " " + construction_field;
    row += mode == 0 ? "  " + pad(boundary, 15) : " " + std::string(trim_right(other_side));
  } else {
    row += fmt_F(azimuth, 5, 0) + fmt_F(elevation, 5, 0) + " " + name + " " +
           pad(a.optical(zone, s), 6) + " " + pad(a.position(zone, s), 4) + " " +
           construction_field;
    row += mode == 0 ? "  " + pad(boundary, 13) : " " + pad(other_side, kOtherSideTextWidth);
  }
  return row;
}

// The heading and list text of a shading or insolation list, or the line
// that none is requested (not shown when an hourly distribution is used).
struct ListReport {
  const char* user_heading;
  const char* all_heading;
  const char* all_document_heading;
  const char* none;
  const char* none_document;
};

// A positive count shows the list even when an hourly distribution is in use; hourly only
// suppresses the line saying that nothing is requested. A count of zero or less is treated as no
// request.
void list_report(int zone, int channel, int mode, int count,
                 const Array2<int, kMaxZones, kMaxShadingList>& list, bool hourly,
                 const ListReport& r) {
  if (count > 0) {
    std::string text;
    int length = 0, status = 0;
    SURLIST(zone, count, list, text, length, status);
    // Mode 0 marks a user's list, which has one heading for both forms. Any other mode is reported
    // as all applicable surfaces, with a separate heading for the document form.
    if (mode == 0) {
      edisp(channel, r.user_heading);
    } else if (document_form()) {
      edispxtr(channel, r.all_document_heading);
    } else {
      edisp(channel, r.all_heading);
    }
    if (document_form()) {
      edisppad(channel, text);
    } else {
      edisp(channel, text);
    }
  } else if (!hourly) {
    if (document_form()) {
      edispxtr(channel, r.none_document);
    } else {
      edisp(channel, r.none);
    }
  }
}

// Filled by position, so the five texts must keep the field order of ListReport: user heading,
// plain and document headings for all surfaces, then the plain and document lines for none.
const ListReport kShadingReport{" Surfaces (user list) for shading analysis: ",
                                " Surfaces (all applicable) for shading analysis: ",
                                "Surfaces (all applicable) for shading analysis  ",
                                " No shading analysis requested.",
                                "No shading analysis requested.  "};
const ListReport kInsolationReport{
    " Insolation sources (user list): ", " Insolation sources (all applicable):",
    "Insolation sources (all applicable) ", " No insolation analysis requested.",
    "No insolation analysis requested.  "};

}  // namespace

void ZONESUMMARY(int channel, int zone) {
  const bool doc = document_form();
  edisp(channel, " ");
  edisp(channel, std::string(doc ? "Zone " : " Zone ") + zone_name(zone) + " (" + fmt_I(zone, 2) +
                     ") is composed of " + count_text(ZoneGeometryCounts.surfaces[zone]) +
                     " surfaces and " + count_text(ZoneGeometryCounts.vertices[zone]) +
                     " vertices.");
  // Volume and areas are formatted once here and used by both forms, so the figures agree
  // whichever wording is chosen.
  const std::string volume = figures(ZoneVolumes.volume[zone]);
  const std::string area = figures(ZoneVolumes.total_area[zone]);
  const std::string base = figures(ZoneBaseAreas.area[zone]);
  if (doc) {
    edisp(channel, "It encloses a volume of " + volume + " m^3^ of space, with a total surface ");
  } else {
    edisp(channel, " It encloses a volume of " + volume + "m^3 of space, with a total surface");
  }

  // How the floor area was found.
  static const char* const kFloorArea[3] = {"approx", "user edited", "user list"};
  const int source = ZoneBaseAreas.source[zone];
  // The range test guards the index into kFloorArea, which has entries for 0 to 2 only. Source 1,
  // for example, reads "user edited floor area of", while 3 or -1 takes the branch without a floor
  // area.
  if (source >= 0 && source <= 2) {
    const std::string kind = kFloorArea[source];
    if (doc) {
      edisp(channel, std::string(source == 0 ? "area of " : " area of ") + area + " m^2^ & " +
                         kind + " floor area of " + base + " m^2^.  ");
    } else {
      edisp(channel, " area of " + area + "m^2 & " + kind + " floor area of " + base + "m^2");
    }
  } else {
    // A floor area of unknown origin is not shown; the sentence still ends.
    edisp(channel, std::string(doc ? "area of " : " area of ") + area + (doc ? " m^2^.  " : "m^2"));
  }

  const std::string description =
      stored(ZoneNames.description[zone], ZoneNames.description_length[zone]);
  // The document form adds the full stop itself. An empty description still produces a line in
  // either form.
  if (doc) {
    edisppad(channel, description + ". ");
  } else {
    edisp(channel, " " + description);
  }
}

void ZSURFSUMMARY(int zone, int channel, int mode) {
  edisp(channel, " ");
  const std::string title_zone = zone_name(zone) + "(" + fmt_I(zone, 2) + ")";
  if (document_form()) {
    edisp(channel, ": A summary of the surfaces in " + title_zone);
  } else {
    edisp(channel, " A summary of the surfaces in " + title_zone + " follows:");
  }
  edisp(channel, " ");
  // Decided once and passed to both the headings and the rows, so that they use the same layout.
  const bool tagged = tagged_version(zone);
  surface_headings(channel, tagged);
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  for (int s = 1; s <= surfaces; ++s) edisp(channel, surface_row(zone, s, tagged, mode));
  edisp(channel, " ");
}

void ZSHADINSREP(int zone, int channel) {
  const bool doc = document_form();
  edisp(channel, " ");
  // Hourly use replaces the default insolation sentence altogether, and is passed on below to
  // silence the two "none requested" lines.
  const bool hourly = ZoneFileFlags.flags(zone, kZoneFlagShading) == 1;
  if (hourly) {
    if (doc) {
      edispxtr(channel, "An hourly solar radiation distribution is used for this zone.  ");
    } else {
      edisp(channel, " An hourly solar radiation distribution is used for this zone.");
    }
  } else {
    const int item1 = ZoneInsolationDefaults.items(zone, 1);
    const int item2 = ZoneInsolationDefaults.items(zone, 2);
    const int item3 = ZoneInsolationDefaults.items(zone, 3);
    // Index 1 names one receiving surface, 2 names a pair and 3 stands for diffuse insolation on
    // all surfaces. Any other index writes no line.
    switch (ZoneInsolationDefaults.default_index[zone]) {
      case 1:
        edisp(channel, " Solar insolation focused on surface " + receiving_surface(zone, item1) +
                           " (if shading not calculated).");
        break;
      case 2:
        // The pair is reported only while the third item is zero; otherwise index 2 writes
        // nothing.
        if (item3 == 0) {
          edisp(channel, " Solar insolation focused on " + receiving_surface(zone, item1) + " & " +
                             receiving_surface(zone, item2) + " (if shading not calculated).");
        }
        break;
      case 3:
        if (doc) {
          edisppad(channel,
                   "All surfaces will receive diffuse insolation (if shading not calculated).");
        } else {
          edisp(channel,
                " All surfaces will receive diffuse insolation (if shading not calculated).");
        }
        break;
      default:
        break;
    }
  }
  const ShadingDirectivesType& d = ShadingDirectives;
  list_report(zone, channel, d.shading_mode[zone], d.shading_count[zone], d.shading_list, hourly,
              kShadingReport);
  list_report(zone, channel, d.insolation_mode[zone], d.insolation_count[zone], d.insolation_list,
              hourly, kInsolationReport);
}

void ZVERTLIST(int zone, int channel) {
  const CurrentZoneGeometryType& g = CurrentZoneGeometry;
  // The counts and names are looked up by zone, but coordinates and polygons come from
  // CurrentZoneGeometry. If another zone were loaded there, this zone's counts would be applied to
  // the other's vertices.
  const int surfaces = ZoneGeometryCounts.surfaces[zone];
  edisp(channel, " ");
  edisp(channel, " The zone is defined by the following general polygon vertices:");
  edisp(channel, " Vertex|X-coord.| Y-coord.| Z-coord.|Associated surfaces     |");
  for (int v = 1; v <= ZoneGeometryCounts.vertices[zone]; ++v) {
    // A polygon that passes through a vertex twice is entered twice: if surface 3 holds vertex 5
    // at two positions, vertex 5 gets 3 and 3. Both entries count towards the switch from names to
    // indices.
    std::vector<int> users;  // one entry for each place that holds the vertex
    for (int s = 1; s <= surfaces; ++s) {
      for (int p = 1; p <= g.vertices_per_surface[s]; ++p) {
        if (g.vertex_list(s, p) == v) users.push_back(s);
      }
    }
    std::string row =
        fmt_I(v, 5) + fmt_F(g.x[v], 10, 4) + fmt_F(g.y[v], 10, 4) + fmt_F(g.z[v], 10, 4) + "  ";
    // Up to four entries are shown as padded names; a fifth turns the whole row to indices, which
    // keeps it short. A vertex that no surface uses ends after its coordinates.
    for (int s : users) {
      row += static_cast<int>(users.size()) > kManySurfaces
                 ? fmt_I(s, 3) + ", "
                 : pad(SurfaceAttributes.name(zone, s), kNameWidth) + " ";
    }
    edisp(channel, row);
  }

  edisp(channel, " ");
  edisp(channel, " Each surface (polygon) is composed of vertices as follows:");
  edisp(channel, " Surface|No.of   | vertex list (anticlockwise viewed from ext)");
  edisp(channel, "        |Vertices|");
  for (int s = 1; s <= surfaces; ++s) {
    const int n = g.vertices_per_surface[s];
    std::string row = pad(SurfaceAttributes.name(zone, s), kNameWidth) + fmt_I(n, 5) + " ";
    // Each index is preceded by a comma and one more closes the row, so vertices 1 to 4 read ",
    // 1,  2,  3,  4,".
    for (int p = 1; p <= n; ++p) row += "," + fmt_I(g.vertex_list(s, p), 3);
    row += ",";
    // The choice goes by vertex count, not by row length. At four characters per vertex, 26
    // vertices already take 104 and still go out as one line; from 27 on the row is wrapped at a
    // width of 100.
    if (n < kWrappedVertexRow) {
      edisp(channel, row);
    } else {
      edisp248(channel, row, kVertexRowWrapWidth);
    }
  }
}

}  // namespace halv
