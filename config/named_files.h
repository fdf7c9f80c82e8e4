// The files a model names, and the configurations a folder holds: what a
// run that writes must not write over.
#pragma once

#include <string>
#include <vector>

namespace halv {

// A file the model names: what it is ("zone geometry file") and its name
// as the model holds it (relative to the model folder unless it begins
// with '/').
struct NamedFile {
  std::string what;
  std::string name;
};

// Every file the model just read names, besides its configuration: its
// connections file, each zone's files, its networks, control file, side
// files and the files its project log and temporal data are kept in.
// Names that are not set ("UNKNOWN", blank) are left out.
std::vector<NamedFile> model_file_names();

// A model configuration (a file ending ".cfg") in `folder`: its path, or
// empty when the folder holds none.
std::string configuration_in_folder(const std::string& folder);

}  // namespace halv
