// A new model's skeleton: its root and configuration file names, its folder
// tree, its model log file, site, calendar, seasons and simulation
// parameter set, and a first configuration file.
#pragma once

#include <string_view>

namespace halv {

// pregist's status when the place of the new model already holds a model
// configuration, which is left as it was.
inline constexpr int kModelExists = 2;

// Creates a new model. mode "sc" returns at once. "sn" (silent) makes the
// folder tree at model_folder (ctl, msc, zones, nets, images, doc, rad,
// tmp, dbs and cfg, where the configuration goes), names the configuration
// and the model log after the root name and stores the title. "sw"
// (silent) makes a tree in a folder named by the root inside the current
// folder and asks for the synopsis and the log file; a mode beginning "i"
// asks for everything, the site and the calendar included. Then the
// configuration file is written (in the silent modes without a question:
// the connections file takes the root name) and the construction and
// optical databases are loaded when they are not.
//
// The root name is cleaned for use as a file name (a name that cleans to
// nothing becomes "gbxml_model"). Folders are made one level at a time;
// one that cannot be made is reported on the session log and creation goes
// on.
//
// status 0; the configuration writer's status when it fails; kModelExists
// (silent modes) when the new model's configuration folder already holds a
// configuration file (nothing is made or written); 1 for a model folder
// path that is blank or whose configuration folder would not fit its
// 72 characters (silent mode "sn"), a derived path that is too long (mode
// "sw"), a calendar that cannot be made for the year asked (mode "i") or an
// unknown mode; a cancelled root-name question's status.
void pregist(std::string_view mode, std::string_view root, std::string_view model_folder,
             std::string_view title, int& status);

// The model keeps the site's longitude as its difference from the local time
// meridian (-15 to 15 degrees), while a gbXML file gives the geographic
// longitude. One beyond that range is taken from its nearest meridian (a
// multiple of 15 degrees), so that the configuration can hold it.
float site_longitude_difference(float longitude);

// The model skeleton of a gbXML import, made without a question. action
// "new" (its first three characters) creates the model at model_folder
// (pregist "sn"), "within" (six characters) in a folder named by the root
// inside the current folder (pregist "sw"); any other action makes no
// folders. Then: with climate "none" the default seasons; the site and
// year of GbxmlImportSettings; one simulation parameter set "spr"; the
// standard calendar (weekdays, Saturdays, Sundays and 1 January a
// holiday); and the configuration file, without a question. A longitude
// beyond -15 to 15 degrees (the geographic longitude) is kept as its
// difference from the nearest time meridian, with a message. Eight trace lines on the output
// channel name the action and root, title, folder, climate, databases and
// assessments. The zone stores and GbxmlImportSettings must be filled
// first. status 0; 1 (nothing made, with a message) for a year whose
// weekdays are not known (outside 1600 to 2099); pregist's status when it
// fails; the configuration writer's.
void silentxmlmodel(std::string_view action, std::string_view root, std::string_view model_folder,
                    std::string_view climate, std::string_view assessments, int& status);

}  // namespace halv
