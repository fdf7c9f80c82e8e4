// The handlers of the gbXML reading phase, shared by the reader's files:
// the elements that carry no geometry (gbxml_reader.cpp), surfaces,
// openings and adjacency (gbxml_surfaces.cpp), and points and polygons
// (gbxml_polygons.cpp). They work on GbxmlReaderState and the model stores.
#pragma once

#include <string>
#include <string_view>

#include "gbxml/gbxml_elements.h"

namespace halv {

// Shows a message line on the output channel (cut to 124 characters).
void gbxml_message(std::string_view text);

// The text blank-padded to the width, for trace lines.
std::string padded(std::string_view text, int width);

// A name from the file cleaned to `width` characters, and one cleaned to
// `wide` characters and then shortened to `narrow`.
std::string safe_name(std::string_view text, int width);
std::string safe_short_name(std::string_view text, int wide, int narrow);

// The space id of a zone, for messages.
const std::string& space_of(int zone);

// Ends the import: shows "gbXML import refused: " and the detail, which
// names the limit or fault, and sets the reader's status to 1.
void gbxml_refuse(std::string_view detail);
// The same for a file that would take a store past its limit.
void gbxml_refuse_at_limit(std::string_view detail);

// True once the import is refused or the file ended early; the reading stops.
bool gbxml_reading_stopped(const GbxmlElements& in);

// Passes over the content of an element that has one, up to its end.
void skip_element(GbxmlElements& in, const GbxmlElement& start);
// Passes over elements up to and including the first whose tag begins with
// the end tag given.
void skip_until(GbxmlElements& in, std::string_view end_tag);

// The text of an element as it is kept: cut to the 124 characters of the
// element text field.
std::string element_text(const GbxmlElement& element);

// The first word of an element's text as a real, read by the XML getters
// (whose messages name the description); false when it is not a number.
bool element_real(const GbxmlElement& element, std::string_view description, float& value);

// The element written out as its tag would be: name and attributes.
std::string tag_text(const GbxmlElement& element);

// Surfaces, openings and adjacency.
// Puts surface s of zone z back to no surface: its list, attributes,
// boundary and texts.
void clear_surface_slot(int z, int s);
// Every zone's surface slots as clear_surface_slot leaves one.
void clear_surface_slots();
void surface_start(GbxmlElements& in, const GbxmlElement& element);
void surface_end();
void adjacent_space(GbxmlElements& in, const GbxmlElement& element);
void opening_start(GbxmlElements& in, const GbxmlElement& element);
void opening_end();
// Leaves the opening being read out whole, after the message given: its
// points come off its parent, and it and its far copy come off their zones.
void drop_opening(std::string_view why);
void surface_or_opening_name(const GbxmlElement& element);

// Points and polygons.
void point_start(GbxmlElements& in, const GbxmlElement& element);
void polygon_end();

}  // namespace halv
