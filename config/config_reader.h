// The model configuration reader: reads a configuration file and, through
// the files it names, fills the model's stores.
#pragma once

#include <string>
#include <string_view>

#include "sidefiles/hooks.h"

namespace halv {

// Reads the whole configuration file_name on unit; aux_unit carries the
// installation's defaults file and the files the configuration names. mode
// "ALL " also reads each zone's obstructions and derives its surface data;
// trace 0 reads silently. status: 0 success, else as the reader reports.
void ersys(std::string& file_name, int& unit, int& aux_unit, std::string& mode, int& trace,
           int& status);

// The reader itself; strict 0 lets the user decide about an unknown keyword,
// any other value refuses it.
void ERSYSBODY(std::string& file_name, int& unit, int& aux_unit, std::string& mode, int& trace,
               int& status, int& strict);

// DBLOCATE, the classification of a database path, is declared in
// sidefiles/hooks.h (included here), beside the side-file readers that call
// it.

// Writes the site report (location, ground reflectivity, exposure) on unit.
void SITERPT(int unit);

// Puts the plant solver settings and their default record to the solver
// defaults.
void SIMDEFS();

}  // namespace halv
