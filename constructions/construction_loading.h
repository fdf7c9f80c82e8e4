// Loads the three databases that describe constructions (materials,
// multilayer constructions, optical properties) and records in
// DatabaseStatusFlags which of them are available.
#pragma once

#include <string>

namespace halv {

// The multilayer construction database path composed by the last call.
struct ConstructionDbPathType {
  std::string path;  // 144 characters
};
extern ConstructionDbPathType ConstructionDbPath;

// Status is always 0: a database that did not load shows as a message and a
// cleared flag (materialsLoaded, mlcLoaded, opticsLoaded).
void LOADCONDBS(int& ier);

}  // namespace halv
