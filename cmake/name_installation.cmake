# Makes a copy of the installation's defaults file name the folder the copy
# lives in: every "/opt/halvetra" of the file becomes HALV_FOLDER. Used for
# the staged copy in the build tree and for an installation under another
# prefix. HALV_DEFAULTS is the defaults file to rewrite.
if(EXISTS "${HALV_DEFAULTS}")
  file(READ "${HALV_DEFAULTS}" text)
  string(REPLACE "/opt/halvetra" "${HALV_FOLDER}" text "${text}")
  file(WRITE "${HALV_DEFAULTS}" "${text}")
endif()
# The programs keep 60 characters of the installation folder; a longer
# folder would be cut and so name another place.
string(LENGTH "${HALV_FOLDER}" folder_length)
if(folder_length GREATER 60)
  message(WARNING "The installation folder ${HALV_FOLDER} is longer than 60 characters: "
                  "its defaults file cannot name it. Use a shorter folder.")
endif()
