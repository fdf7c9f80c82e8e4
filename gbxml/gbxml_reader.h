// The reading phase of the gbXML import: a gbXML file becomes zones (one per
// Space, in reading order), surfaces, openings fitted into their parents and
// links between the two sides of each partition, in the model's geometry
// stores and the stores of gbxml_stores.h.
//
// Any well-formed gbXML file is read, laid out in any way and in any
// encoding that libxml2 detects. A file that would take a store past a
// limit (82 zones; 120 surfaces or 360 vertices in a zone; 92 points in a
// surface's list; 3300 surface connections) is refused with a message that
// names the limit, before anything of a model is written; so is a file whose
// site latitude lies beyond 90 degrees or longitude beyond 180 degrees.
#pragma once

#include <string>

namespace halv {

// Puts the import's stores to their start values: the reader's state (trace
// level 1, or 2 for more trace lines), the building type, year, latitude and
// longitude of the import settings (the zone use choice is kept), each
// zone's conditioning, counts, name and vertices, and each surface's list,
// attributes (name blank, position "UNKN", boundary word and data blank, use
// words "-", optics and construction not set), boundary and texts. The model
// reset (CLRMODEL) is expected to have put back the rest of the model.
void start_gbxml_import(int trace_level);

// Reads the gbXML file up to the end of its Campus element. status 0; 1 when
// the file cannot be opened ("gbXML file ... could not be opened."), is not
// well-formed XML, or is refused (the message shown in each case).
void read_gbxml(const std::string& file_name, int& status);

// After the reading: the summary trace, the zones' names (unique in the
// model) and the surfaces' names made from their long names (unique in
// their zone). status 1 when the model would pass its 3300 surface
// connections or a space has no surface (the message shown); otherwise 0.
void finish_gbxml_geometry(int& status);

}  // namespace halv
