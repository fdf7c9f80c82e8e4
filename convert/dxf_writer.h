// The model as a DXF drawing (millimetres) or as the viewer's "GEN" file
// (metres): DXFWRT itself is declared with the other converters.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/format.h"
#include "dxf/zone_layers.h"  // DXFUPNAME, the zones' layer names

namespace halv {

// Azimuth and elevation in degrees of the line from point 1 to point 2: the
// elevation from the rise over the distance, the azimuth from the slope in
// plan (90 when x1 and x2 are within 0.001). Two equal points have an
// elevation of 0.
void LINEAZEL(float x1, float y1, float z1, float x2, float y2, float z2, float& azimuth,
              float& elevation);

// Shared with the THF writer. Reads zone `zone`'s geometry file again into the
// current-zone stores (its block count starts from 0, so that it holds the
// geometry file's blocks alone), after " Scanning : " and the file name. A
// zone whose file is missing or cannot be read ends the export
// (zone_export_failed on the output unit).
void read_zone_again(int zone);
// Every vertex index that the surfaces of the zone just read name must be
// one of the zone's vertices (1 to its vertex count): a surface drawn from
// other coordinates would be wrong. Otherwise the export ends as for a zone
// that cannot be read, on the units given.
void check_vertex_lists(int zone, std::initializer_list<int> units);
// Ends an export that lacks a zone: the files it was writing on units take
// no earlier file's place and are removed, so that none is left to look
// complete, and the run fails with "morphel_error corrupt_zone_file".
[[noreturn]] void zone_export_failed(std::initializer_list<int> units);
// A point of the viewer and THF files in metres, "(3F9.4)", and the field
// of THF's vertex and surface counts.
inline constexpr FixedField kMetresField{9, 4};
inline constexpr int kThfCountWidth = 2;
std::string metres_line(float x, float y, float z);

// The exports whose readers take their numbers by columns.
enum class ColumnFile { Viewer, Thf };
// Before zone `zone` (just read) is written to `file`: every number of it
// that the file holds in a fixed field must fit that field (the vertices'
// co-ordinates in F9.4, THF's vertex and surface counts in I2, and with
// `blocks` the corners of the zone's obstruction bodies). Otherwise the
// export stops: a line naming the value, whose it is, the field and its
// limits, then "morphel_error model_too_large"; the output takes no earlier
// file's place.
void check_zone_columns(ColumnFile file, int zone, bool blocks);
// Fills BlockBody for block `block` of zone `zone` by the routine of its kind.
void block_body(int zone, int block);
// "  4 " and the four corners of BlockBody face `face`, 3 characters each.
std::string block_face_line(int face);

}  // namespace halv
