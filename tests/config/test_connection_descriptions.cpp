/*
 * Checks how surface connections are put into words, turned into lines for a file and tested for
 * consistency with the zones and surfaces of the model. The fixture fills global stores with a
 * small two-zone model, and a test then loads its connections through set, which must happen
 * before CONXLIST, connection_file_line or CONXCHK is called, since these get only a connection
 * number or nothing and read the rest from the stores. Results come back as text, as terminal
 * output or as status and error counts, and are compared with exact expected values, spacing
 * included.
 */
#include <string>
#include <vector>

#include "config/connection_descriptions.h"
#include "model/geometry_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv {
namespace {

// The meaning of data_1 and data_2 depends on type. With type 3 they are the zone and surface of
// the other side, so {1, 2, 3, 2, 1} links wall_b in office to wall_c in hall; with type 1 they
// are a temperature offset and a radiation value.
struct Row {
  int zone, surface, type, data_1, data_2;
};

// Two zones: office (wall_a, wall_b, floor) and hall (wall_c, roof), one
// connection per surface in order, each indexed as the configuration reader
// indexes them.
class Connections : public test::HalvTest {
 protected:
  Connections() {
    ModelSize.zones = 2;
    ZoneNames.name[1] = "office";
    ZoneNames.name[2] = "hall";
    const std::vector<std::vector<std::string>> surfaces = {{"wall_a", "wall_b", "floor"},
                                                            {"wall_c", "roof"}};
    // Zones and surfaces count from 1 in the stores but from 0 in the vectors, hence the shifts by
    // one.
    for (int z = 1; z <= 2; ++z) {
      const auto& names = surfaces[static_cast<std::size_t>(z - 1)];
      ZoneGeometryCounts.surfaces[z] = static_cast<int>(names.size());
      for (std::size_t s = 0; s < names.size(); ++s) {
        SurfaceAttributes.name(z, static_cast<int>(s) + 1) = names[s];
      }
    }
  }
  // Overwrites connections from 1 upwards and sets their number, but clears nothing: slots beyond
  // the new rows and older index entries stay. A test that needs a clean start empties the stores
  // first.
  void set(const std::vector<Row>& rows, bool index = true) {
    ModelSize.connections = static_cast<int>(rows.size());
    for (int k = 1; k <= ModelSize.connections; ++k) {
      const Row& r = rows[static_cast<std::size_t>(k - 1)];
      SurfaceConnections.zone[k] = r.zone;
      SurfaceConnections.surface[k] = r.surface;
      SurfaceConnections.boundary_type[k] = r.type;
      SurfaceConnections.data_1[k] = r.data_1;
      SurfaceConnections.data_2[k] = r.data_2;
      // A row may name zone 0, surface 0 or zone 100 on purpose. It is still stored as a
      // connection, but must not be used as a subscript into the index.
      if (index && r.zone >= 1 && r.zone <= kMaxZones && r.surface >= 1 &&
          r.surface <= kMaxSurfaces) {
        // When two rows name the same surface the later one wins: rows 3 and 5 both on roof leave
        // its index at 5.
        SurfaceConnectionIndex.index(r.zone, r.surface) = k;
      }
    }
  }
  // The starting text makes it visible whether CONXLIST wrote anything: "unchanged" coming back
  // means that it did not, which differs from a blanked line.
  std::string described(int mode, int k, const std::string& before = "unchanged") {
    std::string text = before;
    CONXLIST(mode, k, text);
    return text;
  }
  static std::string padded(const std::string& text) {
    // Descriptions fill 78 columns. The text must not be longer than that, because the subtraction
    // is unsigned and would wrap round.
    return text + std::string(78 - text.size(), ' ');
  }
};

TEST_F(Connections, DescriptionOfEveryBoundaryType) {
  struct Case {
    Row row;
    const char* expected;
  };
  // Where one type has several wordings, the data choose between them. Type 3 needs a connection
  // on the other side, so surface 2 of hall (roof, not indexed) reads not_known just as zone 90
  // does. Type 4 uses data_1 if it is positive and otherwise turns to data_2: -3 and 0 give user
  // def ground profile 0.
  const std::vector<Case> cases = {
      {{1, 1, 0, 0, 0}, "   1 wall_a in office is External"},
      {{1, 1, -1, 0, 0}, "   1 wall_a in office not yet defined"},
      {{1, 1, 1, 2, 100}, "   1 wall_a in office >|< Similar +-  2dC &  100 W rad"},
      {{1, 1, 1, 0, 0}, "   1 wall_a in office >|< Identical environment "},
      {{1, 1, 2, 20, 0}, "   1 wall_a in office >|< Constant @ 20 dC &    0 W rad"},
      {{1, 1, 3, 2, 1}, "   1 wall_a in office >|< wall_c in hall"},
      {{1, 1, 3, 2, 2}, "   1 wall_a in office >|< not_known in not_known"},
      {{1, 1, 3, 90, 200}, "   1 wall_a in office >|< not_known in not_known"},
      {{1, 1, 4, 2, 0}, "   1 wall_a in office >|< ground profile 2"},
      {{1, 1, 4, 0, 1}, "   1 wall_a in office >|< user def ground profile 1"},
      {{1, 1, 4, -3, 0}, "   1 wall_a in office >|< user def ground profile 0"},
      {{1, 1, 5, 0, 0}, "   1 wall_a in office is adiabatic"},
      {{1, 1, 6, 1, 0}, "   1 wall_a in office is BASESIMP fndtn"},
      {{1, 1, 7, 0, 0}, "   1 wall_a in office >|< Identical CEN 13791   "},
      {{1, 1, 7, -3, 5}, "   1 wall_a in office >|< CEN13791+- -3dC &    5 W rad"},
  };
  for (const Case& c : cases) {
    SurfaceConnectionIndex = {};
    // Surface wall_c of hall is connection 2; roof has none.
    set({c.row, {2, 1, 0, 0, 0}});
    EXPECT_EQ(described(1, 1), padded(c.expected)) << c.expected;
  }
}

TEST_F(Connections, HeaderNumbersAndWhatIsLeftAlone) {
  set({{1, 1, 0, 0, 0},
       {1, 2, 0, 0, 0},
       {1, 3, 0, 0, 0},
       {0, 2, 0, 0, 0},
       {1, 0, 0, 0, 0},
       {100, 1, 0, 0, 0},
       {1, 2, 9, 0, 0}});
  // Connection number 0 asks for the column heading instead of a connection.
  EXPECT_EQ(described(1, 0), padded("Con   Origin surface               Other side"));
  EXPECT_EQ(described(1, 3), padded("   3 floor in office is External"));
  EXPECT_EQ(described(2, 3), padded("   3 floor in office is External"));
  // No zone, no surface, a zone beyond the stores, no such connection: blank.
  for (const int k : {4, 5, 6, 3301}) EXPECT_EQ(described(1, k), std::string(78, ' ')) << k;
  // A connection that cannot be located is blanked even in mode 0, which leaves the text of
  // connection 3 alone.
  EXPECT_EQ(described(0, 4), std::string(78, ' '));
  // Mode 0 and an unknown boundary type leave the text as it was.
  EXPECT_EQ(described(0, 3), "unchanged");
  // Row 7 names wall_b, a valid surface, so the unknown type 9 alone decides the result here.
  EXPECT_EQ(described(1, 7), "unchanged");
}

// The file line of a connection follows every change of what it quotes,
// asked for again after each: the connection's numbers, its names, the
// other side's names and whether the other side has a connection.
TEST_F(Connections, FileLineFollowsWhatItQuotes) {
  set({{1, 2, 3, 2, 2}, {2, 1, 0, 0, 0}});
  // Roof has no connection yet, so the other side is not_known although its name is in the store.
  // Unlike CONXLIST's text, the line carries no padding to 78 columns.
  EXPECT_EQ(connection_file_line(1),
            "   1   2   3   2   2  #    1 wall_b in office >|< not_known in not_known");
  EXPECT_EQ(connection_file_line(1),
            "   1   2   3   2   2  #    1 wall_b in office >|< not_known in not_known");
  set({{1, 2, 3, 2, 2}, {2, 1, 0, 0, 0}, {2, 2, 3, 1, 2}});
  // The third row gives roof an index entry, and that alone turns not_known into its name;
  // connection 1 itself is the same as before.
  EXPECT_EQ(connection_file_line(1),
            "   1   2   3   2   2  #    1 wall_b in office >|< roof in hall");
  SurfaceAttributes.name(2, 2) = "ceiling";
  EXPECT_EQ(connection_file_line(1),
            "   1   2   3   2   2  #    1 wall_b in office >|< ceiling in hall");
  ZoneNames.name[2] = "lobby";
  EXPECT_EQ(connection_file_line(1),
            "   1   2   3   2   2  #    1 wall_b in office >|< ceiling in lobby");
  SurfaceAttributes.name(1, 2) = "door";
  ZoneNames.name[1] = "shop";
  EXPECT_EQ(connection_file_line(1),
            "   1   2   3   2   2  #    1 door in shop >|< ceiling in lobby");
  // Only the type changes. The numbers 2 and 2 stay in their columns, while the words no longer
  // mention another side.
  SurfaceConnections.boundary_type[1] = 0;
  EXPECT_EQ(connection_file_line(1), "   1   2   0   2   2  #    1 door in shop is External");
  SurfaceConnections.boundary_type[1] = 9;  // no words for it
  EXPECT_EQ(connection_file_line(1), "   1   2   9   2   2  # ");
  // Seen from the other end, the same link quotes the new names of both sides.
  EXPECT_EQ(connection_file_line(3),
            "   2   2   3   1   2  #    3 ceiling in lobby >|< door in shop");
}

struct CheckCase {
  const char* name;
  std::vector<Row> rows;
  std::string output;
  int status;
  int errors;
};

TEST_F(Connections, CheckTable) {
  const std::string header = "Con   Origin surface               Other side\n";
  // CONXCHK expects connection k to be the k-th surface counted through the zones, so wall_c is 4
  // and roof is 5. In the last case position 2 holds floor instead of wall_b, one error, and
  // position 3 holds roof instead of floor, wrong in both zone and surface, two more: 3 in total.
  // The heading is printed once, before the first finding, and is absent when nothing is found.
  const std::vector<CheckCase> cases = {
      {"consistent pair",
       {{1, 1, 0, 0, 0}, {1, 2, 3, 2, 1}, {1, 3, 4, 1, 0}, {2, 1, 3, 1, 2}, {2, 2, 0, 0, 0}},
       "",
       0,
       0},
      {"answer names another surface of the right zone",
       {{1, 1, 0, 0, 0}, {1, 2, 3, 2, 1}, {1, 3, 4, 1, 0}, {2, 1, 3, 1, 3}, {2, 2, 0, 0, 0}},
       header + "Contiguous surface link >|< incorrect!\n"
                "   2 wall_b in office >|< wall_c in hall\n"
                "   4 wall_c in hall >|< floor in office\n"
                "One side of construction is not linked!\n"
                "   4 wall_c in hall >|< floor in office\n"
                "   3 floor in office >|< ground profile 1\n",
       1,
       2},
      {"answer names another zone",
       {{1, 1, 0, 0, 0}, {1, 2, 3, 2, 1}, {1, 3, 0, 0, 0}, {2, 1, 3, 2, 2}, {2, 2, 3, 2, 1}},
       header + "Contiguous zone link >|< incorrect!\n"
                "   2 wall_b in office >|< wall_c in hall\n"
                "   4 wall_c in hall >|< roof in hall\n"
                "Contiguity 2nd reference found!\n"
                "   4 wall_c in hall >|< roof in hall\n"
                "   5 roof in hall >|< wall_c in hall\n"
                "   5 roof in hall >|< wall_c in hall\n",
       1,
       2},
      {"two surfaces face the same one",
       {{1, 1, 0, 0, 0}, {1, 2, 3, 2, 1}, {1, 3, 0, 0, 0}, {2, 1, 3, 1, 2}, {2, 2, 3, 1, 2}},
       header + "Contiguity 2nd reference found!\n"
                "   2 wall_b in office >|< wall_c in hall\n"
                "   4 wall_c in hall >|< wall_b in office\n"
                "   5 roof in hall >|< wall_b in office\n"
                "Contiguous surface link >|< incorrect!\n"
                "   5 roof in hall >|< wall_b in office\n"
                "   2 wall_b in office >|< wall_c in hall\n",
       1,
       2},
      // Data of a similar environment that happen to equal the zone and
      // surface numbers of a linked surface are no reference to it.
      {"similar environment data are no reference",
       {{1, 1, 0, 0, 0}, {1, 2, 3, 2, 1}, {1, 3, 0, 0, 0}, {2, 1, 3, 1, 2}, {2, 2, 1, 1, 2}},
       "",
       0,
       0},
      {"other side out of range",
       {{1, 1, 0, 0, 0}, {1, 2, 3, 3, 1}, {1, 3, 0, 0, 0}, {2, 1, 3, 2, 3}, {2, 2, 0, 0, 0}},
       header + "Contiguity other side link out of range!\n"
                "   2 wall_b in office >|< not_known in not_known\n"
                "Contiguity other side link out of range!\n"
                "   4 wall_c in hall >|< not_known in not_known\n",
       1,
       2},
      {"other side without a connection",
       {{1, 1, 0, 0, 0}, {1, 2, 3, 2, 2}, {1, 3, 0, 0, 0}, {2, 1, 0, 0, 0}},
       header + "Current zone does not match contiguity.\n"
                " \n"
                "Current surface   2  2 does not match connection surface  0 for connection     5\n"
                " \n",
       1,
       2},
      {"list out of order",
       {{1, 1, 0, 0, 0}, {1, 3, 0, 0, 0}, {2, 2, 0, 0, 0}, {2, 1, 0, 0, 0}, {2, 2, 0, 0, 0}},
       header + "Current surface   1  2 does not match connection surface  3 for connection     2\n"
                "   2 floor in office is External\n"
                "Current zone does not match contiguity.\n"
                "   3 roof in hall is External\n"
                "Current surface   1  3 does not match connection surface  2 for connection     3\n"
                "   3 roof in hall is External\n",
       1,
       3},
  };
  for (const CheckCase& c : cases) {
    // Needed because the cases differ in length. The one with four rows expects slot 5 to read
    // surface 0; the roof row left there by the case before would match and hide both errors.
    SurfaceConnections = {};
    SurfaceConnectionIndex = {};
    set(c.rows);
    term.clear_output();
    // No case expects -1, so a result that CONXCHK failed to set would show up.
    int status = -1;
    int errors = -1;
    CONXCHK(status, errors);
    EXPECT_EQ(term.output(), c.output) << c.name;
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(errors, c.errors) << c.name;
  }
}

}  // namespace
}  // namespace halv
