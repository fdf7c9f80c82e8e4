// The view options dialogue: how the 3-D image of the model is drawn (eye
// point, viewed point, angle and kind of view, what the image shows and
// highlights, the site grid, the zones in the image), the model file of the
// hidden-line viewer and the help on mouse controls. Every setting lives in
// the stores below, which the drawing side of the graphic mode reads.
#pragma once

#include <string_view>

#include "common/arrays.h"
#include "common/model_limits.h"

namespace halv {

// What the image shows. Toggles are 0 displayed, 1 hidden.
struct ViewDisplayOptionsType {
  int image_filter = 0;  // 0..8, see the filter list of the dialogue
  int view_bounds = 0;   // 0 static, 1 optimum, 2 focus on zone
  int zone_names = 0;
  int surface_names = 0;
  int vertex_numbers = 0;
  int site_origin = 0;
  int surface_normals = 0;
  int highlight_kind = 0;    // 0 normal, 1 composition, 2 opaque/transparent,
                             // 3 partial attribute, 4 after "cancel"
  int highlighted_item = 0;  // composition: construction index; opaque/transparent:
                             // 1 opaque, 2 transparent, 3 cancelled
  int site_grid = 0;
  float grid_distance = 0.0f;  // m between grid lines; 0 asks for an optimum
  int view_kind = 0;           // 0 perspective, 1 plan, 2 south, 3 west elevation
};
extern ViewDisplayOptionsType ViewDisplayOptions;

// Set to 1 by changes; all three cleared after a successful perspective
// redraw or refresh.
struct ViewChangeFlagsType {
  int redraw = 0;            // a redraw is wanted
  int view_changed = 0;      // eye point, viewed point, angle or contents changed
  int contents_changed = 0;  // contents or extent of the image changed
};
extern ViewChangeFlagsType ViewChangeFlags;

// The zones in the image; the focus zone is set by the one-zone view of the
// construction editor and only read by the dialogue.
struct ImageZonesType {
  int focus_zone = 0;
  int count = 0;
  Array1<int, kMaxZones> zone;
};
extern ImageZonesType ImageZones;

// Eye point and viewed point in site coordinates (m), angle of view and its
// half (degrees).
struct ViewGeometryType {
  Array1<float, 3> eye;
  Array1<float, 3> viewed;
  float angle = 0.0f;
  float half_angle = 0.0f;
};
extern ViewGeometryType ViewGeometry;

// Centre of gravity of each zone and the model's bounding box; nothing in
// this program fills it, so it holds zeros.
struct ModelExtentsType {
  Array1<float, kMaxZones> cog_x;
  Array1<float, kMaxZones> cog_y;
  Array1<float, kMaxZones> cog_z;
  Array1<float, 3> minimum;
  Array1<float, 3> maximum;
};
extern ModelExtentsType ModelExtents;

// Window placement handed to the hidden-line viewer; nothing in this program
// fills it, so it holds zeros.
struct ViewerPlacementType {
  Array1<int, 3> value;
};
extern ViewerPlacementType ViewerPlacement;

// The dialogue. Only the first character of action counts: '-' opens the
// menu "Viewing environment" (in graphic mode the window's menu box), 'B'
// in graphic mode the pop-up "Image control" near the lower right corner of
// the graphic area. Any other action, and 'B' outside graphic mode, returns
// at once with status as it was. status: 0 on a normal exit, or the non-zero
// status of a failing redraw or refresh.
void VIEWOPTS(std::string_view action, int& status);

}  // namespace halv
