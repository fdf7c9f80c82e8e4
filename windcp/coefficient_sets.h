// The run of ventora in the current folder: the element loop over the 16
// wind directions, the coefficient-set file qlx.cpdb and the end of the run.
#pragma once

namespace ventora {

// Reads and checks ENVBUILD, computes and writes every element set, and ends
// the run; gives the exit status, 0 after a run without failure, else 1.
// BatchMode is set by the caller.
int VENTORAMAIN();

// Direction k (1 to 16): (k - 1) * 22.5 degrees, 360 less from 180 on.
float direction_angle(int k);

// Writes the header of qlx.cpdb: the building, its parameters and one line per set.
void write_header();

// The 16 coefficients of element set ielm and its two lines in qlx.cpdb;
// 1 when the run must end.
int compute_element_set(int ielm);

// Puts the complete coefficient-set file in place as qlx.cpdb, written
// beside it and put in place whole (halv::replace_whole_file); false when
// that fails.
bool commit_coefficient_file();

// The outcome: MSG.ERR in batch mode, and the exit status.
int end_of_run();

}  // namespace ventora
