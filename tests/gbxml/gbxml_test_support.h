// Helpers of the gbXML import tests: running the reading phase on a file,
// measuring what it left in the geometry stores, and writing small gbXML
// documents.
#pragma once

#include <string>
#include <vector>

#include "halv_test.h"
#include "test_home.h"

namespace halv::test {

struct GbxmlRun {
  int read_status = -1;
  int finish_status = -1;  // -1 when the reading failed and finish did not run
};

// start, read and (after a good read) finish, at the given trace level.
GbxmlRun run_gbxml(const std::string& path, int trace_level = 1);

// The vertex list of a surface, and its area from its vertices (a hole
// walked the other way round counts against it).
std::vector<int> vertex_list(int zone, int surface);
double surface_area(int zone, int surface);
double zone_area(int zone);

// The model stores as the conversion driver sets them before a gbXML
// import: the staged installation's databases (named as they are, location
// flag 0) and the units of the model files.
void gbxml_road_settings();

// Reads the model's configuration back into emptied stores (the model
// folder kept), as the gbXML import does once the model is written; the
// reader's status.
int read_configuration_back();

// The base of the tests that make a model from a gbXML file: a home folder
// naming the staged installation, and the import's steps.
class GbxmlModelTest : public HalvTest {
 protected:
  TestHome home;
  // Reads the file and makes the model's skeleton at "proj", every zone's
  // use the given choice (0 asks for each zone).
  void import_file(const std::string& path, int zone_use);
  // Makes zone `zone` of the model, answering its questions from `answers`;
  // the generation's status.
  int generate(int zone, const std::string& answers);
  // The zone's surface of that name; 0 when it has none.
  int surface_named(const std::string& name, int zone = 1) const;
};

// gbXML pieces.
struct P {
  double x, y, z;
};
std::string polygon(const std::vector<P>& points);
std::string opening(const std::string& id, const std::string& type, const std::vector<P>& points);
std::string surface(const std::string& id, const std::string& type,
                    const std::vector<std::string>& spaces, const std::vector<P>& points,
                    const std::string& openings = "");
// A whole document: header attributes, the Building's content (spaces) and
// the surfaces.
std::string document(const std::string& header, const std::string& spaces,
                     const std::string& surfaces);
std::string space(const std::string& id, const std::string& content = "");
// A wall of the given width and height in the plane y = 0, from x0, facing -y.
std::vector<P> wall(double x0, double width, double height);

}  // namespace halv::test
