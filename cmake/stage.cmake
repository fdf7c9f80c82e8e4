# Copies the repository's installation folder to a staging folder in the
# build tree, so tests and the demo run without touching the real installation.
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/ DESTINATION ${DST})
# The defaults file names the installation folder it lives in.
if(EXISTS ${DST}/default)
  file(READ ${DST}/default text)
  string(REPLACE "/opt/halvetra" "${DST}" text "${text}")
  file(WRITE ${DST}/default "${text}")
endif()
# The programs keep 60 characters of the installation folder; a longer
# staging folder would be cut and so name another place.
string(LENGTH "${DST}" dst_length)
if(dst_length GREATER 60)
  message(WARNING "The staging folder ${DST} is longer than 60 characters: "
                  "the staged defaults cannot name it. Use a shorter build folder.")
endif()
