# Copies the repository's installation folder to a staging folder in the
# build tree, so tests and the demo run without touching the real installation.
file(REMOVE_RECURSE ${DST})
file(COPY ${SRC}/ DESTINATION ${DST})
set(HALV_FOLDER ${DST})
set(HALV_DEFAULTS ${DST}/default)
include(${CMAKE_CURRENT_LIST_DIR}/name_installation.cmake)
