// The flow network files: the column form (".afn") and the tagged form
// ("*Flow_network"), their readers and writers, the save of the model's
// network, and the network reports.
//
// The readers fill FlowNetwork and FlowSolverPreferences and check what they
// read; their messages go to the output channel of TerminalChannels. A file
// that holds more nodes, components or connections than the store (328
// each), or a component with more than 17 data items, is refused with a
// message naming the file and the limit and status 1. FlowComponentCatalogue
// must have been filled (MFCMPTYPES) before a read.
#pragma once

#include <string_view>

namespace halv {

// Reads a column-form network from iunit, open at the file's first line; the
// unit is left open. ier: 0 read, 1 after a reported failure, or the line
// reader's status (1 read error, 2 end of file) when a line of the tables
// cannot be read.
void EMFREAD(int iunit, int& ier);
// Writes the network in the column form on the open unit iunit from its
// start; the unit is left open. A failed write is reported as a warning.
void MFWRIT(int iunit);

// Opens the tagged network named in FlowNetworkFile on iunit and reads it.
// mode 'S' never asks; 'N' and 'R' ask for the file name first; any other
// letter asks only whether to go on with a file that does not exist.
// ier: 0 read (or nothing named), 1 after a reported failure, or the
// opening status (-301 a missing file).
void EMF3DREAD(int iunit, char mode, int& ier);
// Writes the network in the tagged form on the open unit iunit from its
// start and closes the unit.
void MF3DWRIT(int iunit);

// Writes the model's network to the file named in FlowNetworkFile, in the
// form of its type index (a tagged network also gets a column-form
// companion of the same name with the extension ".afn"). A file outside the
// model's folder tree, or a link, is written only after the user agrees, and
// never in a run that cannot ask. Each file is written beside its target
// and renamed over it when complete. ier: 0, the opening status of the
// network file (-301 for a blank or unset name), or 1 when the user (or the
// run) did not allow the target.
void MFSAVE(int& ier);

// Describes the network on channel itru: 'S' or 's' only the heading and the
// counts; 'F' or 'f' adds a line to the marked-up heading.
void MFDESCR(int itru, char mode);
// The flow node and component of a tagged network attached to surface is of
// zone iz, each match written on the output channel; 0 for none.
void MFASSOC(int iz, int is, int& inode, int& icmp);

}  // namespace halv
