#include "gbxml/vertex_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/environment.h"
#include "common/fast_paths.h"
#include "common/feedback.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/numeric.h"
#include "common/run_stores.h"
#include "common/store_reset.h"
#include "dialogue/ask_choice.h"
#include "geometry/geometry_writer.h"
#include "geometry/legacy_geometry_writer.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"

namespace halv {

GeometryTolerancesType GeometryTolerances;

namespace {

const StoreReset reset_geometry_tolerances{[] { GeometryTolerances = {}; }};

constexpr float kTaggedVersion = 1.1f;
constexpr float kAcceptWithoutAsking = 0.004f;  // m: an insertion this close needs no question
constexpr int kListWrap = 100;
constexpr int kReplaceFile = 3;

struct Edge {
  int from;
  int to;
  int surface;
};

int out() { return TerminalChannels.output; }

CurrentZoneGeometryType& cz() { return CurrentZoneGeometry; }

void edge_list(std::vector<Edge>& edges) {
  edges.clear();
  for (int s = 1; s <= cz().surface_count; ++s) {
    const int n = cz().vertices_per_surface[s];
    for (int j = 1; j <= n; ++j) {
      edges.push_back({cz().vertex_list(s, j), cz().vertex_list(s, j == n ? 1 : j + 1), s});
    }
  }
}

std::string list_text(std::string_view head, int s) {
  std::string text(head);
  for (int j = 1; j <= cz().vertices_per_surface[s]; ++j) text += fmt_I(cz().vertex_list(s, j), 4);
  return text;
}

std::string surface_name(int zone, int s) {
  return pad(SurfaceAttributes.name(zone, s), kNameWidth);
}

std::string edge_text(int zone, const Edge& e) {
  return "The edge between vertices " + fmt_I(e.from, 3) + " & " + fmt_I(e.to, 3) + " of " +
         surface_name(zone, e.surface);
}

std::uint64_t edge_key(int from, int to) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32 |
         static_cast<std::uint32_t>(to);
}

// How many edges run from one vertex to another: the edges' keys, sorted.
class EdgeCounts {
 public:
  void count(const std::vector<Edge>& edges) {
    keys_.clear();
    for (const Edge& e : edges) keys_.push_back(edge_key(e.from, e.to));
    std::sort(keys_.begin(), keys_.end());
  }
  int of(int from, int to) const {
    const auto [first, last] = std::equal_range(keys_.begin(), keys_.end(), edge_key(from, to));
    return static_cast<int>(last - first);
  }
  // One edge of that key taken out, or one more put in, the keys staying sorted.
  void remove(std::uint64_t key) { keys_.erase(std::lower_bound(keys_.begin(), keys_.end(), key)); }
  void add(std::uint64_t key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key), key);
  }
  const std::vector<std::uint64_t>& keys() const { return keys_; }

 private:
  std::vector<std::uint64_t> keys_;
};

// The sorted keys of the edges [first, last) of the list.
std::vector<std::uint64_t> keys_of(const std::vector<Edge>& edges, std::size_t first,
                                   std::size_t last) {
  std::vector<std::uint64_t> keys;
  for (std::size_t i = first; i < last; ++i) keys.push_back(edge_key(edges[i].from, edges[i].to));
  std::sort(keys.begin(), keys.end());
  return keys;
}

// After a vertex was inserted into surface s: the surface's edges in the
// list and their counts brought up to date. Gives the index of the
// surface's first edge, and in recheck the edges before it whose check may
// now turn out otherwise (their counts changed). Every other edge before it
// runs between the same vertices as before and meets the same counts; its
// surface, not s, has its outline and its edges that found nothing to
// insert unchanged.
std::size_t update_after_insertion(std::vector<Edge>& edges, EdgeCounts& counts, int s,
                                   std::vector<std::size_t>& recheck) {
  std::size_t first = 0;
  while (edges[first].surface != s) ++first;
  std::size_t last = first;
  while (last < edges.size() && edges[last].surface == s) ++last;
  std::vector<Edge> outline;
  const int n = cz().vertices_per_surface[s];
  for (int j = 1; j <= n; ++j)
    outline.push_back({cz().vertex_list(s, j), cz().vertex_list(s, j == n ? 1 : j + 1), s});
  const std::vector<std::uint64_t> gone = keys_of(edges, first, last);
  edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(first),
              edges.begin() + static_cast<std::ptrdiff_t>(last));
  edges.insert(edges.begin() + static_cast<std::ptrdiff_t>(first), outline.begin(), outline.end());
  const std::vector<std::uint64_t> added = keys_of(edges, first, first + outline.size());
  // Only the few keys that differ are taken out or put in.
  std::vector<std::uint64_t> removed;
  std::vector<std::uint64_t> put_in;
  std::set_difference(gone.begin(), gone.end(), added.begin(), added.end(),
                      std::back_inserter(removed));
  std::set_difference(added.begin(), added.end(), gone.begin(), gone.end(),
                      std::back_inserter(put_in));
  for (const std::uint64_t key : removed) counts.remove(key);
  for (const std::uint64_t key : put_in) counts.add(key);
  std::vector<std::uint64_t> changed;
  std::set_union(removed.begin(), removed.end(), put_in.begin(), put_in.end(),
                 std::back_inserter(changed));
  const auto touched = [&changed](std::uint64_t key) {
    return std::find(changed.begin(), changed.end(), key) != changed.end();
  };
  recheck.clear();
  for (std::size_t i = 0; i < first; ++i) {
    if (touched(edge_key(edges[i].from, edges[i].to)) ||
        touched(edge_key(edges[i].to, edges[i].from))) {
      recheck.push_back(i);
    }
  }
  return first;
}

// The edges as "from>to/surface", for a report.
std::string edges_text(const std::vector<Edge>& edges) {
  std::string text;
  for (const Edge& e : edges) {
    text +=
        std::to_string(e.from) + '>' + std::to_string(e.to) + '/' + std::to_string(e.surface) + ' ';
  }
  return text;
}

std::string keys_text(const std::vector<std::uint64_t>& keys) {
  std::string text;
  for (const std::uint64_t key : keys) {
    text += std::to_string(key >> 32) + '>' + std::to_string(key & 0xffffffffU) + ' ';
  }
  return text;
}

std::string positions_text(std::size_t first, const std::vector<std::size_t>& positions) {
  std::string text = "first " + std::to_string(first) + ", recheck";
  for (const std::size_t i : positions) text += ' ' + std::to_string(i);
  return text;
}

// Checks what update_after_insertion kept against a recount from scratch:
// the edge list against the outlines, the counts against a full count of
// it, and the edges it gave to recheck against every edge before surface
// s's first whose counts differ between full counts of the list before and
// after. The edges it leaves out are then exactly those whose check turns
// out as in the pass before.
[[maybe_unused]] void check_update_after_insertion(const std::vector<Edge>& before,
                                                   const std::vector<Edge>& edges,
                                                   const EdgeCounts& counts, int s,
                                                   std::size_t first,
                                                   const std::vector<std::size_t>& recheck) {
  std::vector<Edge> fresh;
  edge_list(fresh);
  const auto same_edge = [](const Edge& a, const Edge& b) {
    return a.from == b.from && a.to == b.to && a.surface == b.surface;
  };
  if (!std::equal(edges.begin(), edges.end(), fresh.begin(), fresh.end(), same_edge)) {
    fast_path_differs("vertex-match edge list", edges_text(edges), edges_text(fresh));
  }
  EdgeCounts now;
  now.count(fresh);
  if (counts.keys() != now.keys()) {
    fast_path_differs("vertex-match edge counts", keys_text(counts.keys()), keys_text(now.keys()));
  }
  EdgeCounts then;
  then.count(before);
  std::size_t fresh_first = 0;
  while (fresh_first < fresh.size() && fresh[fresh_first].surface != s) ++fresh_first;
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < fresh_first; ++i) {
    const Edge& e = fresh[i];
    const bool differs = i >= before.size() || !same_edge(before[i], e) ||
                         then.of(e.from, e.to) != now.of(e.from, e.to) ||
                         then.of(e.to, e.from) != now.of(e.to, e.from);
    if (differs) changed.push_back(i);
  }
  if (first != fresh_first || recheck != changed) {
    fast_path_differs("vertex-match recheck", positions_text(first, recheck),
                      positions_text(fresh_first, changed));
  }
}

// Which vertices (1 to the vertex count) the outline of surface s holds;
// every one when it has an empty place, which leaves no vertex to insert.
void outline_vertices(int s, std::vector<char>& in) {
  in.assign(static_cast<std::size_t>(cz().vertex_count) + 1, 0);
  for (int j = 1; j <= cz().vertices_per_surface[s]; ++j) {
    const int w = cz().vertex_list(s, j);
    if (w == 0) {
      in.assign(in.size(), 1);
      return;
    }
    if (w >= 1 && w <= cz().vertex_count) in[static_cast<std::size_t>(w)] = 1;
  }
}

// Tries to insert a vertex lying on the unbounded edge e into its surface;
// true when one was inserted. asked tells whether the user was asked.
bool repair(int dialogue, int zone, const Edge& e, bool& asked) {
  const int s = e.surface;
  const float tolerance = GeometryTolerances.value[kVertexCloseness];
  std::vector<char> in_outline;
  outline_vertices(s, in_outline);
  for (int v = 1; v <= cz().vertex_count; ++v) {
    if (in_outline[static_cast<std::size_t>(v)] != 0) continue;
    float distance = 0.0f;
    bool inside = false;
    VERTEDGEDIST(v, e.from, e.to, distance, inside);
    if (e.from == e.to) inside = false;  // an edge of no length has no span to lie on
    if (!inside || !(distance < tolerance)) continue;
    if (dialogue != 0) {
      edisp(out(), "Vertex " + fmt_I(v, 3) + " @" + fmt_F(cz().x[v], 9, 4) +
                       fmt_F(cz().y[v], 9, 4) + fmt_F(cz().z[v], 9, 4) + " is close (" +
                       fmt_F(distance, 6, 4) + ") to edge " + fmt_I(e.from, 3) + " & " +
                       fmt_I(e.to, 3) + " of surface " + surface_name(zone, s));
    }
    const int n = cz().vertices_per_surface[s];
    int position = 0;
    for (int j = 1; j <= n; ++j) {
      if (cz().vertex_list(s, j) == e.from) position = j;
    }
    // The list is only shown, so it is composed only for a dialogue or a question.
    const auto current = [s] { return list_text("cur list: ", s); };
    if (dialogue != 0) edisp248(out(), current(), kListWrap);
    if (n >= kMaxSurfaceVertices) continue;
    bool accepted = distance < kAcceptWithoutAsking;
    if (accepted) {
      if (dialogue != 0) {
        edisp(out(), "Inserting a (" + fmt_F(distance, 6, 4) + "m) to edge vertex within " +
                         surface_name(zone, s) + ".");
      }
    } else {
      edisp248(out(), current(), kListWrap);
      asked = true;
      int yes = 0;
      EASKOK(" ",
             "Insert this (" + fmt_F(distance, 6, 4) + "m) to edge vertex in " +
                 surface_name(zone, s) + "?",
             yes, 0);
      accepted = yes == 1;
    }
    if (!accepted) continue;
    for (int j = n; j > position; --j) cz().vertex_list(s, j + 1) = cz().vertex_list(s, j);
    cz().vertex_list(s, position + 1) = v;
    cz().vertices_per_surface[s] = n + 1;
    if (dialogue != 0) edisp248(out(), list_text("adj list: ", s), kListWrap);
    return true;
  }
  return false;
}

}  // namespace

void reverse_outline(int s) {
  const int n = cz().vertices_per_surface[s];
  if (n < 2) return;
  std::vector<int> list(static_cast<std::size_t>(n));
  for (int j = 1; j <= n; ++j) list[static_cast<std::size_t>(j - 1)] = cz().vertex_list(s, j);
  cz().vertex_list(s, 1) = list[1];
  cz().vertex_list(s, 2) = list[0];
  for (int j = 3; j <= n; ++j) cz().vertex_list(s, j) = list[static_cast<std::size_t>(n + 2 - j)];
}

void VERTEDGEDIST(int p, int a, int b, float& distance, bool& inside) {
  distance = 0.0f;
  inside = false;
  if (p == 0 || a == 0 || b == 0) return;
  // In double precision, from the cross product: the distance from the
  // squared lengths cancels, and in single precision a vertex lying on a
  // 12 m edge measured 2 to 4 mm off it. Called for every vertex of the
  // zone at every repair: each coordinate is fetched once.
  using Point = std::array<double, 3>;
  const auto at = [](int v) { return Point{cz().x[v], cz().y[v], cz().z[v]}; };
  const Point vp = at(p), va = at(a), vb = at(b);
  const Point pa{vp[0] - va[0], vp[1] - va[1], vp[2] - va[2]};
  const Point pb{vp[0] - vb[0], vp[1] - vb[1], vp[2] - vb[2]};
  const Point ab{vb[0] - va[0], vb[1] - va[1], vb[2] - va[2]};
  const auto dot = [](const Point& u, const Point& w) {
    return u[0] * w[0] + u[1] * w[1] + u[2] * w[2];
  };
  const double e = dot(ab, ab), d = dot(pa, pa), c = dot(pb, pb);
  if (std::fabs(c - d) > e) return;  // the foot lies beyond an end of the edge
  inside = true;
  if (e == 0.0) return;
  const Point across{ab[1] * pa[2] - ab[2] * pa[1], ab[2] * pa[0] - ab[0] * pa[2],
                     ab[0] * pa[1] - ab[1] * pa[0]};
  distance = static_cast<float>(std::sqrt(dot(across, across) / e));
}

void VERTMATCH(int dialogue, int zone, bool& bound, int& unbounded, int& reversed,
               std::string_view action, int& status) {
  bool tagged = false;
  CLOSETO(GeometryFileVersions.version[zone], kTaggedVersion, 0.01f, tagged);
  bool changed = false;
  std::vector<int> reversed_edges;
  // Edges of each surface whose repair found nothing to insert without
  // asking: it finds nothing again until that surface's outline changes.
  std::vector<std::unordered_set<std::uint64_t>> not_repaired(
      static_cast<std::size_t>(cz().surface_count) + 1);
  std::vector<Edge> edges;
  EdgeCounts counts;
  edge_list(edges);
  counts.count(edges);
  // Silent, a pass after an insertion checks only the edges whose check may
  // turn out otherwise: the edges before the changed surface whose counts
  // changed, then every edge from the surface's first on (every other edge
  // was passed over in the pass before). A pass that left edges out and
  // found nothing to insert is followed by a whole one, which tells the
  // counts.
  std::size_t start = 0;
  std::vector<std::size_t> recheck;
  for (;;) {
    if (dialogue != 0) TSTAMP(">", "checking vertex match");
    unbounded = 0;
    reversed = 0;
    reversed_edges.assign(static_cast<std::size_t>(cz().surface_count) + 1, 0);
    bound = true;
    int inserted = 0;  // the surface a vertex was inserted into
    bool asked_any = false;
    for (std::size_t k = 0;; ++k) {
      const std::size_t i = k < recheck.size() ? recheck[k] : start + (k - recheck.size());
      if (i >= edges.size()) break;
      const Edge& e = edges[i];
      // Edges running the other way, and other edges running the same way
      // (an edge that starts and ends at one vertex has none of those).
      const int opposite = counts.of(e.to, e.from);
      const int same = e.to == e.from ? 0 : counts.of(e.from, e.to);
      if (same == opposite) continue;
      bound = false;
      const int difference = std::abs(same - opposite);
      if (difference == 2) {
        if (dialogue != 0)
          edisp(out(), edge_text(zone, e) + " may be adjacent to a reversed surface.");
        ++reversed;
        ++reversed_edges[static_cast<std::size_t>(e.surface)];
      } else if (difference == 1) {
        if (dialogue != 0) edisp(out(), edge_text(zone, e) + " may be unbounded.");
        ++unbounded;
        if (action == "-") return;
        std::unordered_set<std::uint64_t>& failed =
            not_repaired[static_cast<std::size_t>(e.surface)];
        const std::uint64_t key = edge_key(e.from, e.to);
        if (dialogue == 0 && failed.contains(key)) continue;
        bool asked = false;
        if (repair(dialogue, zone, e, asked)) {
          failed.clear();
          changed = true;
          inserted = e.surface;
          break;
        }
        if (asked) asked_any = true;
        if (!asked) failed.insert(key);
      }
    }
    if (inserted == 0) {
      if (start == 0 && recheck.empty()) break;
      start = 0;
      recheck.clear();
      continue;
    }
    std::vector<Edge> before;
    if constexpr (kCheckFastPaths) before = edges;
    start = update_after_insertion(edges, counts, inserted, recheck);
    if constexpr (kCheckFastPaths) {
      check_update_after_insertion(before, edges, counts, inserted, start, recheck);
    }
    // Asked, an edge may be tried again with another answer; with messages
    // every pass is shown whole.
    if (dialogue != 0 || asked_any) {
      start = 0;
      recheck.clear();
    }
  }

  if (dialogue != 0) {
    for (int s = 1; s <= cz().surface_count; ++s) {
      const int n = cz().vertices_per_surface[s];
      if (n < 1 || reversed_edges[static_cast<std::size_t>(s)] != n) continue;
      edisp248(out(), list_text("current list: ", s), kListWrap);
      int yes = 0;
      EASKOK("Checked the edges of surface " + surface_name(zone, s) +
                 " looks like surface needs to be inverted.",
             "Invert its edges?", yes, 0);
      if (yes != 1) continue;
      changed = true;
      reverse_outline(s);
      edisp248(out(), list_text("inverted list is ", s), kListWrap);
    }
  }

  if (changed) {
    int yes = 1;
    if (dialogue != 0) EASKOK(" ", "Update geometry file?", yes, 0);
    if (yes == 1) {
      std::string file = ZoneFileNames.geometry[zone];
      const int unit = BaseFileUnit.unit + 2;
      if (tagged) {
        GEOWRITE(unit, file, zone, out(), kReplaceFile, status);
      } else {
        GEOWRITEGEN(unit, file, zone, kReplaceFile, status);
      }
    }
  }

  if (dialogue != 0) {
    if (bound) {
      edisp(out(), " Enclosure is fully bounded.");
    } else {
      edisp(out(), "The enclosure is improperly bounded and");
      edisp(out(), "there are " + fmt_I(unbounded + reversed, 3) +
                       " problem edges (hilighted in wireframe).");
    }
  }
}

}  // namespace halv
