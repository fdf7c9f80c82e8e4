# Makes a copy of the installation's defaults file name the folder the copy
# lives in: every "/opt/halvetra" of the file becomes HALV_FOLDER. Used for
# the staged copy in the build tree and for an installation under another
# prefix. HALV_DEFAULTS is the defaults file to rewrite.
if(EXISTS "${HALV_DEFAULTS}")
  file(READ "${HALV_DEFAULTS}" text)
  string(REPLACE "/opt/halvetra" "${HALV_FOLDER}" text "${text}")
  file(WRITE "${HALV_DEFAULTS}" "${text}")
endif()
