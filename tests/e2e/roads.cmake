# The CTest labels of an end-to-end file, read from the line near its top
# that declares the roads it runs (tests/e2e/e2e_files.py says how a road is
# named; its runs fail on a road the line does not declare):
#
#     ROADS = "dxf>halv halv>dxf +common"
#
# The labels are e2e, the folders of the code each road runs, and the
# folders the line names with a "+" for what its tests are about besides.

# The folders each road of morphel runs besides the driver and the
# converters of convert/, through which every run goes: the model read
# (config, geometry, constructions), the DXF import and the zone files it
# reads back, the gbXML import and the model it writes. Any other pair
# (one the driver refuses), "help" and "none>none" run the driver alone.
set(HALV_E2E_ROAD_FOLDERS
  "halv>dxf|config geometry constructions"
  "halv>viewer|config geometry constructions"
  "halv>vrml|config geometry constructions"
  "halv>THF|config geometry constructions"
  "halv>thf|config geometry constructions"
  "dxf>halv|dxf geometry"
  "dxf>viewer|dxf"
  "dxf>click|dxf"
  "gbxml>halv|gbxml config geometry constructions"
  "ww>xfig|")

# Sets out to the labels of the end-to-end file script; folders are the
# folders a "+" may name. A file without the line stops the configuration
# with a message that says what to add.
function(halv_e2e_labels script folders out)
  get_filename_component(file "${script}" NAME)
  file(STRINGS "${script}" lines REGEX "^ROADS = \"[^\"]*\"$")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "tests/e2e/${file} needs one line ROADS = \"...\" near its top naming "
      "the roads its runs take (e.g. ROADS = \"dxf>halv halv>vrml\"; see tests/e2e/e2e_files.py)")
  endif()
  string(REGEX REPLACE "^ROADS = \"([^\"]*)\"$" "\\1" roads "${lines}")
  string(REGEX MATCHALL "[^ ]+" words "${roads}")
  set(labels e2e)
  foreach(word IN LISTS words)
    if(word MATCHES "^\\+(.+)$")
      if(NOT CMAKE_MATCH_1 IN_LIST folders)
        message(FATAL_ERROR "tests/e2e/${file}: ROADS names ${word}, but ${CMAKE_MATCH_1} "
          "is no folder of the tree")
      endif()
      list(APPEND labels ${CMAKE_MATCH_1})
    elseif(word STREQUAL "ventora")
      list(APPEND labels windcp)
    elseif(word STREQUAL "help" OR word MATCHES "^[^>]+>[^>]+$")
      list(APPEND labels convert)
      foreach(entry IN LISTS HALV_E2E_ROAD_FOLDERS)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 road)
        if(road STREQUAL word)
          list(GET fields 1 road_folders)
          separate_arguments(road_folders)
          list(APPEND labels ${road_folders})
        endif()
      endforeach()
    else()
      message(FATAL_ERROR "tests/e2e/${file}: ROADS names ${word}, which is no road "
        "(in>out, help or ventora) and no +folder")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES labels)
  set(${out} ${labels} PARENT_SCOPE)
endfunction()
