/*
 * Defines the process-wide stores and the few functions that check, extend or reset them.
 */
#include "windcp/ventora_stores.h"

#include <stdexcept>

namespace ventora {

BuildingDescriptionType BuildingDescription;
ElementSetTableType ElementSetTable;
int RunStatus = 0;
bool BatchMode = false;
CoefficientFileType CoefficientFile;
LookupIndicesType LookupIndices;

std::size_t ElementSetTableType::checked(int ielm) {
  // Number 0 is tested here because rows.at() would accept it: slot 0 exists but is unused.
  if (ielm < 1 || ielm > kMaxElements)
    throw std::out_of_range("element number " + std::to_string(ielm) + " outside 1 to 50");
  return static_cast<std::size_t>(ielm);
}

void write_coefficient_file(std::string_view text) { CoefficientFile.text += text; }

void reset_ventora_stores() {
  BuildingDescription = {};
  ElementSetTable = {};
  RunStatus = 0;
  BatchMode = false;
  // Also discards any coefficient-set text collected so far.
  CoefficientFile = {};
  LookupIndices = {};
}

}  // namespace ventora
