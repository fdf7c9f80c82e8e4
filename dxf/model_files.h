// The files a drawing's import writes into a model, shared by the making
// of a new model (model_from_dxf.cpp) and the upgrade of one that is there
// (model_upgrade.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halv::dxf {

// The model's files are written one at a time on this unit.
inline constexpr int kZoneFileUnit = 11;

// The zones folder and separator put in front of a zone file name, unless
// the zones folder is blank or "./".
std::string zone_file_prefix();

// A model file's name as it is opened: in the model's folder unless it
// begins with '/'.
std::string model_file_path(const std::string& file);

// Writes a line of the configuration on the output unit; a failed write
// ends the run.
void put_config(std::string_view line);

// Opens a file of the model on the zone file unit, written beside the file
// of that name, which it replaces when it is closed whole; false when it
// cannot be opened.
bool open_model_file(const std::string& file);
// Closes the file of the zone file unit, and remembers the earlier file it
// replaced; false when it was not written whole (it then takes no earlier
// file's place).
bool close_model_file();
// The file the unit is open on, when a file that was there before the run
// stands at its name; empty otherwise.
std::string earlier_file_of(int unit);
// Remembers an earlier file the import replaced (none when empty), for the
// line that names them.
void remember_replaced(const std::string& earlier);

// The zone block lines of zone z in the configuration: "*zon" to "*zend";
// a configuration of an old format that has no zone blocks ends the run.
std::vector<std::string> zone_block_lines(int z);
// The line of the configuration that names zone z's obstruction file.
std::string obstruction_line(int z);

// Collects into ObstructionBlocks the obstruction records of the drawing
// that zone z takes, as blocks numbered from first (their names), after the
// count blocks the zone holds already.
void collect_obstructions(int z, int first_name = 1);
// The line of block b of zone z in an obstruction file the import writes.
std::string obstruction_block_line(int z, int b);
// Writes the obstruction file of zone z as a new model's; false when it
// could not be written.
bool write_obstruction_file(int z);
// Writes the connections file of SurfaceConnections as a new model's; a
// file that cannot be written ends the run.
void write_connections_file();

// Leaves out each zone made from the drawing for which `reason` gives a
// text (shown after "Zone <name> "); the zones after it close up. The zones
// the model had before are kept whatever the drawing holds.
void leave_out_zones(const std::function<std::string(int)>& reason);
// Ends the run of a drawing that gives no zone.
[[noreturn]] void stop_without_zones(const std::string& opened_name);

// How the writing of a zone made from the drawing ended.
enum class ZoneFile { Written, Unwritten, Unreadable };
// Writes the geometry file of zone z, made from the drawing, and reads it
// back before it takes the place of a file of that name: a zone the reader
// refuses is Unreadable and leaves no file.
ZoneFile write_zone_file(int z);
// Writes the geometry files of zones first to the last, made from the
// drawing (with verbosity above 0 a line for each), and leaves out each
// zone whose file the geometry reader refuses; returns the paths of the
// files that could not be written.
std::vector<std::string> write_zone_files(int first, int verbosity);

// Appends an undefined connection for surface s of zone z to the model's.
void add_connection(int z, int s);

// Whether the import upgrades a model that is there (keep_configuration_lines).
bool upgrading();
// In an upgrade, takes back the last face the drawing gave zone z of the
// model when it is one of the zone's own surfaces (the same vertices within
// the import's tolerance): the drawing the model was made from, or its
// export, gives them again. Called once the face is whole.
void pass_over_own_surface(int z);
// Refuses an upgrade whose drawing gives a zone of the model faces over the
// surfaces it holds (faces that overlap them in their plane, or faces that
// close on themselves: the zone drawn again moved, or another room on its
// layer), each such zone named, before anything is written. The faces of
// each zone last given are first passed over where they are its own.
void refuse_surfaces_over_the_model();
// The end of an upgrade, in place of a new model's (finish_model).
void finish_upgrade(int verbosity);

}  // namespace halv::dxf
