// Polygon assembly of the gbXML reading phase: the points of each polygon
// become zone vertices (shared with any earlier vertex at the same place),
// are appended to the vertex lists of the surface being read, its opening
// and their far copies in a partition; a polygon's end turns the far copies
// round and fits an opening into its parent. After the reading, the zones
// and surfaces get their final names.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/model_limits.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/string_utils.h"
#include "gbxml/gbxml_geometry.h"
#include "gbxml/gbxml_reader.h"
#include "gbxml/gbxml_reading.h"
#include "gbxml/gbxml_stores.h"
#include "gbxml/gbxml_trace.h"
#include "gbxml/opening_fit.h"
#include "model/geometry_stores.h"

namespace halv {

namespace {

GbxmlReaderStateType& state() { return GbxmlReaderState; }

void message(std::string_view text) { gbxml_message(text); }

// The zone's vertex at the point: one within the tolerance, or a new one.
// 0 once the import is refused because the zone holds all it can.
int vertex_for(int z, float x, float y, float zc, std::string_view trace_word) {
  const GbxmlReaderStateType& st = state();
  int found = 0, v = 0;
  GBXVERTMATCH(x, y, zc, z, found, v);
  if (found == 1) {
    if (st.trace_level >= 2)
      gbx_trace(ff("reuse coords ") + std::string(trace_word) + ff(z) + ff(x) + ff(y) + ff(zc) +
                ff(" at ") + ff(v));
    return v;
  }
  v = ZoneGeometryCounts.vertices[z] + 1;
  if (v > kMaxZoneVertices) {
    gbxml_refuse_at_limit("space " + space_of(z) + " has more than " +
                          std::to_string(kMaxZoneVertices) + " vertices (the limit of a zone).");
    return 0;
  }
  ZoneGeometryCounts.vertices[z] = v;
  ZoneGeometryStore.x(z, v) = x;
  ZoneGeometryStore.y(z, v) = y;
  ZoneGeometryStore.z(z, v) = zc;
  if (st.trace_level >= 2)
    gbx_trace(ff("adding coords ") + std::string(trace_word) + ff(z) + ff(x) + ff(y) + ff(zc) +
              ff(" nztv ") + ff(v));
  return v;
}

// Appends the vertex to a surface's list; false once the import is refused
// because the list holds all a surface can.
bool append(int z, int s, int v) {
  int& n = ZoneGeometryStore.vertices_per_surface(z, s);
  if (n + 1 > kMaxSurfaceVertices) {
    gbxml_refuse_at_limit("surface " + SurfaceAttributes.name(z, s) + " of space " + space_of(z) +
                          " has more than " + std::to_string(kMaxSurfaceVertices) +
                          " points in its list (the limit of a surface).");
    return false;
  }
  ++n;
  ZoneGeometryStore.vertex_list(z, s, n) = v;
  return true;
}

void append_outline(int& count, Array1<int, kMaxSurfaceVertices>& list, int v) {
  if (count < kMaxSurfaceVertices) list[++count] = v;
}

void place_point(float x, float y, float zc) {
  GbxmlReaderStateType& st = state();
  const int z = st.current_zone;
  const int s = st.current_surface;
  const int v = vertex_for(z, x, y, zc, "");
  if (v == 0 || !append(z, s, v)) return;
  if (st.in_opening) {
    if (!append(z, st.current_opening_surface, v)) return;
  } else {
    append_outline(GbxmlParentOutline.near_count, GbxmlParentOutline.near_list, v);
  }
  if (st.trace_level >= 2) {
    gbx_trace(ff("surf jvn a icurzone icursurf isznver") + ff(z) + ff(s) +
              ff(ZoneGeometryStore.vertices_per_surface(z, s)) + ff(" list ") +
              list_free(z, s, ZoneGeometryStore.vertices_per_surface(z, s)));
  }
  if (!st.has_partition) return;

  const int f = st.far_zone;
  const int t = st.far_surface;
  gbx_trace(ff(" have other partition ") + ff(f) + padded(st.far_space_name, kNameWidth) +
            ff(" surfs in other ") + ff(ZoneGeometryCounts.surfaces[f]) + ff(t));
  const int fv = vertex_for(f, x, y, zc, "a ");
  if (fv == 0 || !append(f, t, fv)) return;
  gbx_trace(ff("other ptn jvn ") + ff(f) + ff(t) +
            list_free(f, t, ZoneGeometryStore.vertices_per_surface(f, t)));
  if (!st.in_opening) {
    append_outline(GbxmlParentOutline.far_count, GbxmlParentOutline.far_list, fv);
    return;
  }
  const int u = st.far_opening_surface;
  if (!append(f, u, fv)) return;
  gbx_trace(ff("other opening jvn equiv") + ff(f) + ff(u) +
            list_free(f, u, ZoneGeometryStore.vertices_per_surface(f, u)));
}

// Twice the area vector of a polygon given by its zone vertex numbers: its
// direction tells which way round the polygon runs.
Vec3 area_vector(int z, std::span<const int> vertices) {
  Vec3 sum{0.0f, 0.0f, 0.0f};
  const std::size_t n = vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int a = vertices[i];
    const int b = vertices[(i + 1) % n];
    const float ay = ZoneGeometryStore.y(z, a), az = ZoneGeometryStore.z(z, a),
                ax = ZoneGeometryStore.x(z, a);
    const float by = ZoneGeometryStore.y(z, b), bz = ZoneGeometryStore.z(z, b),
                bx = ZoneGeometryStore.x(z, b);
    sum[0] += (ay - by) * (az + bz);
    sum[1] += (az - bz) * (ax + bx);
    sum[2] += (ax - bx) * (ay + by);
  }
  return sum;
}

std::vector<int> list_copy(int z, int s) {
  const int n = ZoneGeometryStore.vertices_per_surface(z, s);
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k)
    v[static_cast<std::size_t>(k - 1)] = ZoneGeometryStore.vertex_list(z, s, k);
  return v;
}

void reverse_surface(int z, int s) {
  const int n = ZoneGeometryStore.vertices_per_surface(z, s);
  reverse_vertex_list(ZoneGeometryStore.vertex_list.row(z, s), n);
}

// True when the opening runs the other way round from its parent's own
// outline.
bool wound_against_parent(int z, int opening) {
  const GbxmlParentOutlineType& o = GbxmlParentOutline;
  std::vector<int> outline(static_cast<std::size_t>(o.near_count));
  for (int k = 1; k <= o.near_count; ++k) outline[static_cast<std::size_t>(k - 1)] = o.near_list[k];
  const Vec3 parent = area_vector(z, outline);
  const std::vector<int> own = list_copy(z, opening);
  const Vec3 child = area_vector(z, own);
  float d = 0.0f;
  DOT3(parent, child, d);
  return d < 0.0f;
}

// True when the opening's vertices are those of its parent's own outline:
// the opening fills the whole of its parent.
bool covers_parent(int z, int parent, int opening) {
  const int nc = ZoneGeometryStore.vertices_per_surface(z, opening);
  const int np = ZoneGeometryStore.vertices_per_surface(z, parent) - nc;
  std::vector<int> a, b;
  for (int k = 1; k <= np; ++k) a.push_back(ZoneGeometryStore.vertex_list(z, parent, k));
  for (int k = 1; k <= nc; ++k) b.push_back(ZoneGeometryStore.vertex_list(z, opening, k));
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  return a == b;
}

// The parent takes the opening's kind: its optics, construction, uses and
// gbXML type.
void take_opening_role(int z, int parent, int opening) {
  SurfaceAttributesType& a = SurfaceAttributes;
  a.optical(z, parent) = a.optical(z, opening);
  a.construction(z, parent) = a.construction(z, opening);
  a.use_1(z, parent) = a.use_1(z, opening);
  a.use_2(z, parent) = a.use_2(z, opening);
  GbxmlSurfaceTexts.gbxml_type(z, parent) = GbxmlSurfaceTexts.gbxml_type(z, opening);
}

// Fits the opening into its parent as its type asks.
void fit(int z, int parent, int opening, char side) {
  const GbxmlReaderStateType& st = state();
  int status = 0;
  if (st.is_window) {
    gbxchild(z, parent, opening, side, status);
  } else {
    int is_door = 0, shares_corner = 0;
    gbxisadoor(z, parent, opening, side, is_door, shares_corner);
    if (is_door == 0) {
      gbxchild(z, parent, opening, side, status);
    } else {
      if (shares_corner == 1) gbx_trace("Door shares corner with parent.");
      gbxdoor(z, parent, opening, side, status);
    }
  }
  if (status != 0) {
    gbxml_refuse_at_limit(
        "surface " + SurfaceAttributes.name(z, parent) + " of space " + space_of(z) +
        " has more than " + std::to_string(kMaxSurfaceVertices) +
        " points in its list once its openings are cut out (the limit of a surface).");
  }
}

void trace_list(std::string_view label, int z, int s) {
  const int n = ZoneGeometryStore.vertices_per_surface(z, s);
  gbx_trace(ff(label) + ff(n) + list_free(z, s, n));
}

std::string shortened(std::string_view text, int width) {
  std::string r;
  int status = 0;
  SHORTNAME(static_cast<int>(text.size()), width, text, r, status);
  return r;
}

// Zone names made unique in the model: a later zone whose name an earlier
// one bears gets a number at its end, so no zone's files take another's.
void unique_zone_names(int n) {
  const auto taken = [&](std::string_view name, int except) {
    for (int k = 1; k <= n; ++k)
      if (k != except && same_text(ZoneNames.name[k], name)) return true;
    return false;
  };
  for (int z = 2; z <= n; ++z) {
    bool clash = false;
    for (int k = 1; k < z && !clash; ++k) clash = same_text(ZoneNames.name[k], ZoneNames.name[z]);
    if (!clash) continue;
    const std::string old = ZoneNames.name[z];
    for (int k = 2;; ++k) {
      const std::string suffix = "_" + std::to_string(k);
      const std::string candidate = cut(old, kNameWidth - suffix.size()) + suffix;
      if (!taken(candidate, z)) {
        gbx_trace(ff("tweaking the zone name from ") + old + " to " + candidate);
        ZoneNames.name[z] = candidate;
        break;
      }
    }
    ZoneNames.name_length[z] = static_cast<int>(ZoneNames.name[z].size());
  }
}

void name_surfaces(int z) {
  for (int s = 1; s <= ZoneGeometryCounts.surfaces[z]; ++s) {
    std::string& name = SurfaceAttributes.name(z, s);
    // A surface without a long name keeps the name made from its id. It is
    // compared with the other surfaces only, never with itself.
    std::string offered = shortened(GbxmlSurfaceTexts.long_name(z, s), kNameWidth);
    if (offered.empty()) offered = name;
    name.clear();
    int unique = 0;
    std::string result;
    GBXUNIQNAME(offered, z, unique, result);
    if (unique == 0) gbx_trace(ff("tweaking the surface name from ") + offered + " to " + result);
    name = result;
    const int n = ZoneGeometryStore.vertices_per_surface(z, s);
    gbx_trace("xml surf jvn " + fmt_I(n, 4) + "  " + list_fields(z, s, n));
    const SurfaceAttributesType& a = SurfaceAttributes;
    gbx_trace(ff("surf ") + padded(GbxmlSurfaceTexts.long_name(z, s), kGbxmlLongNameWidth) + " " +
              padded(name, kNameWidth) + " " +
              padded(GbxmlSurfaceTexts.gbxml_type(z, s), kGbxmlTypeWidth) + " " +
              padded(a.optical(z, s), 12) + " " + padded(a.construction(z, s), 12) + " " +
              padded(a.boundary(z, s), 12) + " " + padded(a.use_1(z, s), kUseTagWidth) + " " +
              padded(a.use_2(z, s), kUseTagWidth) + " " + padded(a.boundary_data_1(z, s), 4) + " " +
              padded(a.boundary_data_2(z, s), 4));
  }
}

}  // namespace

void point_start(GbxmlElements& in, const GbxmlElement& e) {
  GbxmlReaderStateType& st = state();
  if (!st.in_surface || !st.in_planar_geometry || !st.surface_placed) return;
  ++st.point_count;
  // Composed in one text: a trace line for every point of the file.
  std::string line;
  line.reserve(112);
  const auto flag = [&line](std::string_view label, bool on) {
    line += label;
    line += on ? 'T' : 'F';
  };
  flag("1851 insurface ", st.in_surface);
  flag(" inplanar ", st.in_planar_geometry);
  flag(" havepartition ", st.has_partition);
  flag(" inopening ", st.in_opening);
  flag(" iswindow ", st.is_window);
  flag(" isdoor ", st.is_door);
  line += " nb child nb vert";
  append_I(line, st.partition_opening_count, 4);
  append_I(line, st.point_count, 4);
  gbx_trace(line);
  std::array<float, 3> c{};
  int n = 0;
  GbxmlElement k;
  if (!e.leaf) {
    while (in.next(k)) {
      if (!k.tag.starts_with("Coordinate")) {
        in.put_back(std::move(k));
        break;
      }
      if (n == 3) continue;  // further coordinates are not used
      float v = 0.0f;
      if (!element_real(k, "X", v)) {
        gbxml_refuse("a coordinate of surface " + st.surface_name + " is not a number.");
        return;
      }
      c[static_cast<std::size_t>(n++)] = v * st.length_factor;
    }
  }
  if (n < 3) {
    message("A point of surface " + st.surface_name +
            " has fewer than 3 coordinates; it is left out.");
    return;
  }
  st.x = c[0];
  st.y = c[1];
  st.z = c[2];
  if (st.trace_level >= 2)
    gbx_trace("X Y Z: " + fmt_F(st.x, 8, 4) + fmt_F(st.y, 8, 4) + fmt_F(st.z, 8, 4));
  place_point(st.x, st.y, st.z);
}

void polygon_end() {
  GbxmlReaderStateType& st = state();
  if (!st.in_surface || !st.surface_placed) return;
  const int z = st.current_zone;
  if (st.has_partition && !st.partition_flipped) {
    if (st.trace_level >= 2)
      gbx_trace("ptnflip " + tf(st.partition_flipped) + " " + tf(st.partition_opening_flipped));
    trace_list("other ptn edges&list ", st.far_zone, st.far_surface);
    reverse_surface(st.far_zone, st.far_surface);
    trace_list("reversed other ptn edges&list ", st.far_zone, st.far_surface);
    st.partition_flipped = true;
  }
  if (!st.in_opening) return;
  const int o = st.current_opening_surface;
  if (ZoneGeometryStore.vertices_per_surface(z, o) < kMinSurfaceVertices)
    return;  // left out at its end
  // An opening that fills its whole parent cannot be cut out of it: the
  // parent becomes the opening instead.
  if (covers_parent(z, st.current_surface, o)) {
    take_opening_role(z, st.current_surface, o);
    if (st.has_partition) take_opening_role(st.far_zone, st.far_surface, st.far_opening_surface);
    drop_opening("Opening " + st.opening_name + " fills the whole of surface " + st.surface_name +
                 ", which takes its place.");
    return;
  }

  // An opening must run the same way round as its parent, so that fitting
  // cuts it out of the parent instead of adding it.
  if (wound_against_parent(z, o)) {
    gbx_trace(ff("opening wound against its parent, turned round:") + ff(z) + ff(o));
    reverse_surface(z, o);
    if (st.has_partition) reverse_surface(st.far_zone, st.far_opening_surface);
  }
  // The far copy of every opening in a partition faces the other zone.
  if (st.has_partition && !st.partition_opening_flipped) {
    trace_list("other ptn open edges&list", st.far_zone, st.far_opening_surface);
    reverse_surface(st.far_zone, st.far_opening_surface);
    trace_list("reversed other ptn open edges&list ", st.far_zone, st.far_opening_surface);
    st.partition_opening_flipped = true;
  }

  fit(z, st.current_surface, o, 'i');
  if (st.status == 0 && st.has_partition) {
    gbx_trace(ff(st.is_window ? "There is also window in a partition to sort."
                              : "There is also door in a partition to sort.") +
              ff(st.far_zone) + ff(st.far_surface) + ff(st.far_opening_surface) +
              ff(ZoneGeometryStore.vertices_per_surface(st.far_zone, st.far_opening_surface)));
    fit(st.far_zone, st.far_surface, st.far_opening_surface, 'o');
  }
  st.opening_fitted = true;
}

void finish_gbxml_geometry(int& status) {
  status = 0;
  GbxmlReaderStateType& st = state();
  const int n = st.space_count;

  gbx_trace("Summary....");
  std::string ids, names, surfaces, vertices;
  for (int z = 1; z <= n; ++z) {
    ids += " " + padded(st.space_id_list[z], kNameWidth);
    names += " " + padded(st.zone_name_list[z], kNameWidth);
    surfaces += fmt_I(ZoneGeometryCounts.surfaces[z], 4);
    vertices += fmt_I(ZoneGeometryCounts.vertices[z], 4);
  }
  gbx_trace("nb zones " + fmt_I(n, 2) + " their names" + ids);
  gbx_trace("nb spaces " + fmt_I(n, 2) + " their names" + names);
  gbx_trace(" surfs in each " + surfaces);
  gbx_trace(" verts in each " + vertices);

  for (int z = 1; z <= n; ++z) {
    ZoneNames.name[z] = safe_short_name(st.zone_name_list[z], kGbxmlLongNameWidth, kNameWidth);
    ZoneNames.name_length[z] = static_cast<int>(ZoneNames.name[z].size());
  }
  unique_zone_names(n);
  int connections = 0;
  for (int z = 1; z <= n; ++z) {
    ZoneGeometryCounts.walls[z] = ZoneGeometryCounts.surfaces[z];
    gbx_trace("xml surf edges ary" + fmt_I(z, 4) + fmt_I(ZoneGeometryCounts.walls[z], 4));
    name_surfaces(z);
    connections += ZoneGeometryCounts.surfaces[z];
  }

  for (int z = 1; z <= n; ++z) {
    if (ZoneGeometryCounts.surfaces[z] == 0) {
      gbxml_refuse("space " + space_of(z) + " has no surface, so it cannot become a zone.");
      status = 1;
      return;
    }
  }
  if (connections > kMaxConnections) {
    gbxml_refuse_at_limit("the spaces have " + std::to_string(connections) +
                          " surfaces in all, more than the " + std::to_string(kMaxConnections) +
                          " surface connections a model holds.");
    status = 1;
  }
}

}  // namespace halv
