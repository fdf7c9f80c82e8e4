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
