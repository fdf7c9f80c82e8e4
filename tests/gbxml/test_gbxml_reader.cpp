// The gbXML reader: header units, Location, Building, Space and Name
// elements, any layout and encoding of the file, and what it must refuse.
#include <string>
#include <utility>
#include <vector>

#include "gbxml/gbxml_elements.h"
#include "gbxml/gbxml_reader.h"
#include "gbxml/gbxml_stores.h"
#include "model/model_description.h"
#include "gbxml_test_support.h"
#include "model/gbxml_surface_boundaries.h"
#include "model/geometry_stores.h"
#include "halv_test.h"

namespace halv {
namespace {

using test::document;
using test::fixture;
using test::P;
using test::read_file;
using test::run_gbxml;
using test::space;
using test::surface;
using test::wall;

// Checks that the reader takes the right values from a gbXML file whatever its attribute order,
// layout or encoding, and that it fails cleanly on files it can't use. Tests pass their text
// through read_text, which writes a file and runs the import on it, then look at the reader's
// state, the import settings, the model stores and the terminal output. The layout test joins the
// stores into one string and compares two reads as a whole. The last test calls the text cleaning
// directly and needs no file.
class GbxmlReader : public test::HalvTest {
 protected:
  // Writes the text to a file and reads it.
  test::GbxmlRun read_text(const std::string& text, const std::string& name = "in.xml") {
    test::write_file(tmp.file(name), text);
    // Named from the current folder (tmp): the reader's messages hold the
    // name whole in their lines whatever TMPDIR's length.
    return run_gbxml(name);
  }
};

// One space with one wall whose corner point is (10, 0, 0) in file units.
std::string one_wall(const std::string& header) {
  // The corner at 10 becomes vertex 2 of zone 1, so the tests can read the unit conversion from
  // that vertex's x alone.
  return document(header, space("s1"), surface("w1", "ExteriorWall", {"s1"}, wall(0, 10, 3)));
}

TEST_F(GbxmlReader, LengthsFollowTheLengthUnitAlone) {
  struct Case {
    std::string header;
    float metres;  // of 10 file units
  };
  // The rows with other units show that these have no say: SquareFeet or F beside Meters still
  // gives 10 m, while F beside Feet gives 10 x 0.3048 = 3.048 m.
  for (const Case& c :
       {Case{"", 10.0f}, Case{"lengthUnit=\"Meters\"", 10.0f}, Case{"lengthUnit=\"Feet\"", 3.048f},
        Case{"lengthUnit=\"Inches\"", 0.254f}, Case{"lengthUnit=\"Millimeters\"", 0.01f},
        Case{"lengthUnit=\"Centimeters\"", 0.1f},
        Case{"temperatureUnit=\"F\" areaUnit=\"SquareFeet\" lengthUnit=\"Meters\"", 10.0f},
        Case{"temperatureUnit=\"F\" lengthUnit=\"Feet\"", 3.048f}}) {
    const test::GbxmlRun r = read_text(one_wall(c.header));
    ASSERT_EQ(r.read_status, 0) << c.header;
    EXPECT_NEAR(ZoneGeometryStore.x(1, 2), c.metres, 1e-5) << c.header;
  }
}

TEST_F(GbxmlReader, UnknownHeaderAttributeIsReportedAndPassedOver) {
  read_text(one_wall("temperatureUnit=\"C\" version=\"0.37\" lengthUnit=\"Feet\""));
  // The message pads the attribute's name to 48 characters, 7 of "version" and 41 blanks, and puts
  // its value on a line of its own.
  EXPECT_TRUE(said("The xml header tag " + std::string("version") + std::string(41, ' ') +
                   " not recognized.\n0.37\n"));
  // The unit after it is still read.
  EXPECT_NEAR(ZoneGeometryStore.x(1, 2), 3.048f, 1e-5);
}

TEST_F(GbxmlReader, BuildingAttributesByName) {
  struct Case {
    std::string attributes;
    std::string type, id, wall_construction;
  };
  // The two attributes come in either order, and one may be absent: then the type is UNKNOWN and
  // the wall gets the same construction as an office. The blank in "house 2" becomes an
  // underscore.
  for (const Case& c :
       {Case{"buildingType=\"Office\" id=\"b1\"", "Office", "b1", "brk_blk_2012"},
        Case{"id=\"b1\" buildingType=\"SingleFamily\"", "SingleFamily", "b1", "Brk_sip2013"},
        Case{"id=\"house 2\"", "UNKNOWN", "house_2", "brk_blk_2012"}}) {
    read_text("<gbXML><Campus><Building " + c.attributes + ">" + space("s1") + "</Building>" +
              surface("w1", "ExteriorWall", {"s1"}, wall(0, 1, 1)) + "</Campus></gbXML>");
    EXPECT_EQ(GbxmlImportSettings.building_type, c.type) << c.attributes;
    EXPECT_EQ(GbxmlReaderState.building_id, c.id) << c.attributes;
    EXPECT_EQ(SurfaceAttributes.construction(1, 1), c.wall_construction) << c.attributes;
  }
}

TEST_F(GbxmlReader, SpacesGiveZoneNamesAndConditioning) {
  std::string spaces;
  // Four plain spaces come first so that the special ones stand at 5, 6 and 7, where a name such
  // as Hall_06 shows that its number is the place in the file.
  for (int k = 1; k <= 4; ++k) spaces += space("s" + std::to_string(k));
  spaces +=
      "<Space conditionType=\"HeatedAndCooled\" id=\"Office_Space_12\"><Name>Room "
      "A</Name></Space>\n";
  spaces += "<Space id=\"Hall\" lightScheduleIdRef=\"l1\"><Name>Ignored name</Name></Space>\n";
  spaces += "<Space lightScheduleIdRef=\"l1\" id=\"Store\"><Name>Ignored too</Name></Space>\n";
  std::string surfaces;
  // Each space gets a wall, since the finishing step refuses a space without a surface.
  for (const std::string s : {"s1", "s2", "s3", "s4", "Office_Space_12", "Hall", "Store"})
    surfaces += surface("w-" + s, "ExteriorWall", {s}, wall(0, 1, 1));
  ASSERT_EQ(read_text(document("", spaces, surfaces)).finish_status, 0);
  const GbxmlReaderStateType& st = GbxmlReaderState;
  EXPECT_EQ(st.space_count, 7);
  // The id kept in this list is cut to 12 characters, so "Office_Space_12" loses its ending.
  EXPECT_EQ(st.space_id_list[5], "Office_Space");
  EXPECT_EQ(st.zone_name_list[5], "Room_A");
  // A space with a light schedule reference takes its name from id and place, and its Name element
  // is passed over, whichever of the two attributes comes first.
  EXPECT_EQ(st.zone_name_list[6], "Hall_06");
  EXPECT_EQ(st.zone_name_list[7], "Store_07");
  EXPECT_EQ(ZoneNames.name[5], "Room_A");
  EXPECT_EQ(GbxmlImportSettings.conditioned[5], 1);
  EXPECT_EQ(GbxmlImportSettings.heating_set_point[5], 18.0f);
  EXPECT_EQ(GbxmlImportSettings.cooling_set_point[5], 24.0f);
  EXPECT_EQ(GbxmlImportSettings.conditioned[1], 0);
}

TEST_F(GbxmlReader, OnlyTheirOwnNamesNameTheBuildingAndTheSpaces) {
  const std::string spaces =
      "<Space "
      "id=\"s1\"><Name>Kitchen</Name><AnalysisParameter><Name>Parameter</Name></"
      "AnalysisParameter></Space>\n"
      "<Name>Project</Name><AnalysisParameter><Name>Document GUID</Name></AnalysisParameter>\n";
  read_text(document("", spaces, surface("w1", "ExteriorWall", {"s1"}, wall(0, 1, 1))));
  // The nested names stand after the proper ones. A reader that took any Name it met would end
  // with "Document GUID" for the building and "Parameter" for the space.
  EXPECT_EQ(GbxmlReaderState.building_id, "Project");
  EXPECT_EQ(GbxmlReaderState.zone_name_list[1], "Kitchen");
}

TEST_F(GbxmlReader, LocationSetsTheSite) {
  // The Building element is closed in here but opened by the texts below, which put their Location
  // in front of it.
  const std::string body =
      space("s1") + "</Building>" + surface("w1", "ExteriorWall", {"s1"}, wall(0, 1, 1));
  read_text(
      "<gbXML><Campus><Location><Name>Here</Name><StationId IDType=\"WMO\">03160</StationId>"
      "<Longitude>-3.19</Longitude><Latitude>55.95</Latitude></Location><Building>" +
      body + "</Campus></gbXML>");
  EXPECT_NEAR(GbxmlImportSettings.latitude, 55.95f, 1e-5);
  EXPECT_NEAR(GbxmlImportSettings.longitude, -3.19f, 1e-5);
  EXPECT_NEAR(SiteLocation.latitude, 55.95f, 1e-5);
  EXPECT_NEAR(SiteLocation.longitude, -3.19f, 1e-5);
  EXPECT_TRUE(said("stationid: 03160\n"));
  EXPECT_TRUE(said("Latitude:   55.95\n"));

  // Set to a value that neither file holds, so the last check can tell a latitude left alone from
  // one reset. Without coordinates the import settings go back to 52 and 0, while the site keeps
  // its 40.
  SiteLocation.latitude = 40.0f;
  read_text("<gbXML><Campus><Location/><Location><Name>Nowhere</Name></Location><Building>" + body +
            "</Campus></gbXML>");
  EXPECT_EQ(GbxmlImportSettings.latitude, 52.0f);
  EXPECT_EQ(GbxmlImportSettings.longitude, 0.0f);
  EXPECT_EQ(SiteLocation.latitude, 40.0f);
}

// A summary of what the reading left in the stores, for comparing two reads.
std::string stores_summary() {
  // Vertices are written in store order and surfaces with their vertex numbers, so a read that
  // finds the same shapes but numbers them differently also counts as a difference. Constructions
  // and the partner numbers of boundaries are not part of the text, so a difference there goes
  // unseen.
  std::string s = GbxmlReaderState.building_id + "|" + GbxmlImportSettings.building_type + "|";
  for (int z = 1; z <= GbxmlReaderState.space_count; ++z) {
    s += ZoneNames.name[z] + ":";
    for (int v = 1; v <= ZoneGeometryCounts.vertices[z]; ++v)
      s += std::to_string(ZoneGeometryStore.x(z, v)) + "," +
           std::to_string(ZoneGeometryStore.y(z, v)) + "," +
           std::to_string(ZoneGeometryStore.z(z, v)) + ";";
    for (int f = 1; f <= ZoneGeometryCounts.surfaces[z]; ++f) {
      s += SurfaceAttributes.name(z, f) + "/" + GbxmlSurfaceTexts.long_name(z, f) + "/" +
           GbxmlSurfaceTexts.gbxml_type(z, f) + "/" + SurfaceAttributes.boundary(z, f) + "/" +
           std::to_string(GbxmlSurfaceBoundaries.boundary_type(z, f)) + "[";
      for (int v : test::vertex_list(z, f)) s += std::to_string(v) + " ";
      s += "]";
    }
    s += "\n";
  }
  return s;
}

// The file as UTF-16 little-endian with a byte-order mark.
std::string utf16(const std::string& text) {
  std::string out = "\xff\xfe";
  // A zero byte after each character is right for plain ASCII text only; a character of several
  // UTF-8 bytes would come out as several wrong ones.
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

// Line breaks go without a blank in their place, so a tag whose attributes were split over lines
// would have them run together.
std::string one_line(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\n') out += c;
  return out;
}

std::string replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text. Otherwise a replacement that holds the searched
  // text, such as "<" by "<g:", would never end.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_F(GbxmlReader, EveryLayoutAndEncodingReadsTheSame) {
  const std::string pretty = read_file(fixture("gbxml/two_rooms_door.xml"));
  ASSERT_EQ(read_text(pretty).finish_status, 0);
  const std::string expected = stores_summary();
  // Guards the comparison: had the first read stored nothing, two empty summaries would agree and
  // the test would prove nothing.
  ASSERT_NE(expected.find("Room_A"), std::string::npos);
  // The declaration has to name the encoding the bytes are really in, so it is changed together
  // with them.
  std::string utf16_text = replace(pretty, "encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
  struct Variant {
    std::string what, text;
  };
  for (const Variant& v : std::vector<Variant>{
           {"one line", one_line(pretty)},
           {"byte-order mark", "\xef\xbb\xbf" + pretty},
           {"UTF-16", utf16(utf16_text)},
           {"header on the declaration's line", replace(pretty, "?>\n<!--", "?><!--")},
           {"end tags on lines of their own",
            replace(pretty, "</Coordinate>", "\n</Coordinate>\n")},
           {"CDATA text",
            replace(pretty, "<Name>Room A</Name>", "<Name><![CDATA[Room A]]></Name>")},
           {"a namespace prefix", replace(replace(pretty, "<", "<g:"), "<g:/", "</g:")},
           {"attributes in another order",
            replace(pretty, "<Space id=\"room-a\" conditionType=\"HeatedAndCooled\">",
                    "<Space conditionType=\"HeatedAndCooled\" id=\"room-a\">")},
       }) {
    std::string text = v.text;
    if (v.what == "a namespace prefix") {
      // The blanket replacement also put the prefix into the XML declaration and the comments,
      // where it is not allowed; this takes it out again. The next step binds the prefix g to the
      // namespace, without which it would be undeclared.
      text = replace(replace(text, "<g:?xml", "<?xml"), "<g:!--", "<!--");
      text = replace(text, "xmlns=", "xmlns:g=");
    }
    const test::GbxmlRun r = read_text(text);
    EXPECT_EQ(r.finish_status, 0) << v.what;
    EXPECT_EQ(stores_summary(), expected) << v.what;
  }
}

TEST_F(GbxmlReader, TextsKeepWhatTheLineReaderLostAndLoseControlCharacters) {
  const std::string spaces =
      "<Space id=\"s1\"><Name>Room #2 &amp; hall&#x9b;&#127;</Name></Space>\n";
  read_text(document("", spaces, surface("w&#x9b;1", "ExteriorWall", {"s1"}, wall(0, 1, 1))));
  // The zone name drops the signs and the blanks beside them, while the message below shows the
  // text as written. The two control characters are missing from both.
  EXPECT_EQ(GbxmlReaderState.zone_name_list[1], "Room2hall");
  EXPECT_TRUE(said("the space id is Room #2 & hall\n"));
  EXPECT_EQ(term.output().find("\x7f"), std::string::npos);
  // These two bytes are the UTF-8 form of the character given as &#x9b; in the file, so a search
  // for the single byte alone would be less exact.
  EXPECT_EQ(term.output().find("\xc2\x9b"), std::string::npos);
}

TEST_F(GbxmlReader, NoEntityIsFetchedOrExpanded) {
  // The file really exists, so an entity that was fetched would show its content in the name or
  // the output.
  test::write_file(tmp.file("secret.txt"), "SECRET-CONTENT");
  const std::string spaces = "<Space id=\"s1\"><Name>x&secret;</Name></Space>\n";
  const std::string doc =
      document("", spaces, surface("w1", "ExteriorWall", {"s1"}, wall(0, 1, 1)));
  // Leaves out what precedes the root element, because a DOCTYPE with the entities has to come
  // between the XML declaration and the root.
  const std::string body = doc.substr(doc.find("<gbXML"));
  const test::GbxmlRun r = read_text(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE gbXML SYSTEM \"http://example.invalid/gbxml.dtd\" [\n"
      "<!ENTITY secret SYSTEM \"" +
      tmp.file("secret.txt") + "\">\n]>\n" + body);
  EXPECT_EQ(r.finish_status, 0);
  // The reference vanishes and the text around it stays, so "x&secret;" becomes "x".
  EXPECT_EQ(GbxmlReaderState.zone_name_list[1], "x");
  EXPECT_EQ(term.output().find("SECRET"), std::string::npos);

  // Entities that would grow into a billion characters: never expanded.
  std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE gbXML [\n<!ENTITY a "
      "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n";
  // Each entity from b to i holds 16 references to the one before it, so i stands for 16 to the
  // power 8, about 4.3 billion, copies of a.
  for (char e = 'b'; e <= 'i'; ++e) {
    bomb += std::string("<!ENTITY ") + e + " \"";
    for (int k = 0; k < 16; ++k) bomb += std::string("&") + static_cast<char>(e - 1) + ";";
    bomb += "\">\n";
  }
  read_text(bomb + "]>\n" + replace(body, "x&secret;", "x&i;"));
  EXPECT_EQ(term.output().find("aaaaaaaa"), std::string::npos);
}

TEST_F(GbxmlReader, FilesThatCannotBeReadFailWithTheirMessage) {
  const test::GbxmlRun missing = run_gbxml("absent.xml");
  EXPECT_EQ(missing.read_status, 1);
  EXPECT_TRUE(said("gbXML file absent.xml could not be opened.\n")) << term.output();

  const std::string text = read_file(fixture("gbxml/two_rooms_door.xml"));
  const test::GbxmlRun cut_short = read_text(text.substr(0, text.size() / 2));
  EXPECT_EQ(cut_short.read_status, 1);
  EXPECT_TRUE(said("is not well-formed XML:"));

  // A fault far into a file that the reader takes in many blocks.
  std::string padded = "<?xml version=\"1.0\"?>\n<gbXML>\n";
  for (int k = 0; k < 3000; ++k)
    padded += "<!-- padding line of a comment block, forty-odd bytes -->\n";
  const test::GbxmlRun far = read_text(padded + "<Campus id=\"c\"></Space>\n</gbXML>\n");
  EXPECT_EQ(far.read_status, 1);
  EXPECT_TRUE(said(" line 3003: Opening and ending tag mismatch: Campus line 3003 and Space"));

  // Only the surface's text is changed, turning its coordinates of 1 into a word; the file stays
  // well-formed XML and fails on its content instead.
  const test::GbxmlRun no_number = read_text(
      document("", space("s1"),
               replace(surface("w1", "ExteriorWall", {"s1"}, wall(0, 1, 1)), ">1<", ">one<")));
  EXPECT_EQ(no_number.read_status, 1);
  EXPECT_TRUE(said("gbXML import refused: a coordinate of surface w1 is not a number."));
  EXPECT_FALSE(GbxmlReaderState.past_limit);
}

TEST_F(GbxmlReader, MoreThan82SpacesAreRefused) {
  std::string spaces, surfaces;
  for (int k = 1; k <= 82; ++k) {
    spaces += space("s" + std::to_string(k));
    surfaces +=
        surface("w" + std::to_string(k), "ExteriorWall", {"s" + std::to_string(k)}, wall(0, 1, 1));
  }
  EXPECT_EQ(read_text(document("", spaces, surfaces)).finish_status, 0);
  // The extra space has no surface either, but it is already refused while reading, so the message
  // is about the number of spaces.
  const test::GbxmlRun r = read_text(document("", spaces + space("s83"), surfaces));
  EXPECT_EQ(r.read_status, 1);
  EXPECT_TRUE(GbxmlReaderState.past_limit);
  EXPECT_TRUE(
      said("gbXML import refused: the file has more than 82 spaces, and a model holds at most 82 "
           "zones."));
}

// Texts lose their control characters (C1 ones too, two bytes in UTF-8) and
// their surrounding blanks; texts that hold none are trimmed alone.
TEST(GbxmlElementsClean, ControlCharactersGoAndBlanksAreTrimmed) {
  // Tabs and line breaks turn into blanks, which is why "\r\n" leaves two, while other control
  // characters vanish. The byte c2 alone decides nothing: c2 85 is a control character and goes,
  // c2 a0 is not and stays, and a c2 at the very end has no second byte to look at and is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"   ", ""},
      {"  Room A  ", "Room A"},
      {"\tRoom\r\nA ", "Room  A"},
      {"\x01Z\x7f", "Z"},
      {"x\xc2\x85y", "xy"},
      {"x\xc2\xa0y", "x\xc2\xa0y"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"end\xc2", "end\xc2"},
  };
  for (const auto& [text, cleaned] : cases) EXPECT_EQ(GbxmlElements::clean(text), cleaned) << text;
}

}  // namespace
}  // namespace halv
