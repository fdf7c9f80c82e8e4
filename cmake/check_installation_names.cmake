# Refuses an installation folder whose defaults file would name a database
# too long for a model: the programs open the databases by their whole names,
# but a model's configuration holds 144 characters of each, and an import
# refuses a longer one. HALV_FOLDER is the installation folder, HALV_SOURCE
# the repository's defaults file (whose names lie under /opt/halvetra).
set(database_keywords clm prs prm mlc opt evn pdb sbem mcdb mldb cfcdb pre)
set(field_width 144)
file(STRINGS "${HALV_SOURCE}" lines)
set(longest "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^\\*([a-z]+)[ \t]+(.+)$")
    continue()
  endif()
  set(value "${CMAKE_MATCH_2}")
  list(FIND database_keywords "${CMAKE_MATCH_1}" found)
  if(found GREATER -1)
    string(REPLACE "/opt/halvetra" "${HALV_FOLDER}" name "${value}")
    string(STRIP "${name}" name)
    string(LENGTH "${name}" length)
    string(LENGTH "${longest}" longest_length)
    if(length GREATER longest_length)
      set(longest "${name}")
    endif()
  endif()
endforeach()
string(LENGTH "${longest}" longest_length)
if(longest_length GREATER field_width)
  message(FATAL_ERROR
    "The installation folder ${HALV_FOLDER} is too long: its defaults file would name "
    "${longest} (${longest_length} characters), and a model holds ${field_width} characters "
    "of a database name. Install into a shorter folder.")
endif()
