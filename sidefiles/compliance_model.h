// The model's compliance (UK NCM) data file: its reader and its two
// writers. The file holds the project and assessor details, the building's
// classification and air permeability, the HVAC and hot-water systems, the
// renewable systems, and for every zone its links to a system, an activity
// and a lighting type. The data live in NcmAssessorData
// (model/model_description.h) and in the model-side stores of
// model/sidefiles_stores.h; their indices point into the tables of the
// compliance database (sidefiles/compliance_db.h), which give the writers
// their names and BRUKL codes.
#pragma once

namespace halv {

// Reads the file named in NcmAssessorData ("*SBEM 1.0" to "*SBEM 1.2") on
// the base file unit + 1. Only the fields of the lines read are changed; the
// i-th line of a zone section belongs to zone i. Problems are reported by
// the line readers and getters. Reading stops at the first line that cannot
// be read, and the file is closed on every way out.
// status: 0 the file was read to its end; 1 it could not be opened or a
// count exceeds its table (a warning names the file and the limit; entries
// beyond the table are read and not kept); else the line reader's status.
void NCMREAD(int& status);

// Writes the model's compliance data in the form NCMREAD reads to
// "<root>_str.ncm" (root: NcmProjectRoot, or the model's root name when
// that is blank) on the base file unit + 1, and makes it the model's
// compliance data file. The permeability check flag becomes "YES" unless it
// is "NO". A file that cannot be opened or written is reported ("Problem
// writing data to sbem file") and the writing ends there.
void NCMWRITE();

// Writes the same data in the comma-separated form (with section lines
// "*Site", "*Certifier", "*Insurance", "*Building", "*Permeability") to
// "<root>_str.ncm1". The model's compliance data file name is not changed.
void NCMWRCSV();

}  // namespace halv
