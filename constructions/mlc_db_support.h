// Helpers that the multilayer construction readers, writers and look-ups
// share.
#pragma once

#include <string>
#include <string_view>

#include "common/read_status.h"
#include "constructions/materials_db_support.h"

namespace halv::mlcdb {

inline constexpr int kWrapWidth = 100;  // wrap width of long feedback lines

// True when a materials or CFC layers database version counts as 1.1 or 1.2
// (within 0.01); version_12 for 1.2 alone.
bool version_known(float version);
bool version_12(float version);

// The feedback channel.
int out();

void two_line_warning(std::string_view first, std::string_view second);

// Closes the multilayer construction unit.
void close_file();

// True when material position names a gas or air-gap material.
bool gap_kind(int position);

// Clears every multilayer store (numbers included), as a read starts.
void reset_stores();

// Loads the materials and CFC layers databases when they are not loaded,
// checks their versions (ier 2) and opens the database file on its unit,
// recording its name in CurrentFileName. Returns ier.
int prepare_and_open(int& ier);

// When count exceeds limit: reports that the file holds more `what` than
// the store keeps, closes the file and returns true.
bool store_full(int count, int limit, std::string_view what);

// "Quite a few materials were found to be undefined or all zero" ...
void many_undefined_warning();

void resolve_links();
void set_symmetry_if_blank(int k);

// A layer line of a "CFC2" construction k, from pos on. The reading goes on
// past a value that could not be read; the worst status of the getters is
// returned for the reading's own.
int read_cfc_layer(int k, int j, std::string_view line, int& pos, std::string_view construction);
// The status of a reading that reached its end, with the worst status of
// its CFC layers: 1, with the scanning problem warning, when one was not
// read whole.
int cfc_layers_status(const WorstStatus& worst);
// The legacy material index and thickness of a material or air-gap layer;
// false when a read failed.
bool read_material_numbers(int k, int j, std::string_view line, int& pos, int& index);
// The layer text of a material or air-gap layer, resolved to a material or
// read as three gap resistances; false when a read failed.
bool read_material_text(int k, int j, int index, std::string_view line, int& pos,
                        std::string_view construction);

}  // namespace halv::mlcdb
