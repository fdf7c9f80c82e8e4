# The installation folder of an installation prefix, which morphel has built
# in: a prefix of its own (/opt/halvetra, ~/halvetra) is the folder itself;
# in a prefix that other programs share (/usr, /usr/local, /) the
# installation's files have a folder of their own, halvetra in the data
# folder (datadir, GNUInstallDirs' CMAKE_INSTALL_DATADIR: share).
function(halv_installation_folder prefix datadir result)
  string(REGEX REPLACE "(.)/+$" "\\1" prefix "${prefix}")
  if(prefix STREQUAL "/usr" OR prefix STREQUAL "/usr/local" OR prefix STREQUAL "/")
    if(IS_ABSOLUTE "${datadir}")
      set(folder "${datadir}/halvetra")
    elseif(prefix STREQUAL "/" AND NOT datadir MATCHES "^usr/")
      # GNUInstallDirs puts a root prefix's data folder in /usr
      set(folder "/usr/${datadir}/halvetra")
    elseif(prefix STREQUAL "/")
      set(folder "/${datadir}/halvetra")
    else()
      set(folder "${prefix}/${datadir}/halvetra")
    endif()
  else()
    set(folder "${prefix}")
  endif()
  set(${result} "${folder}" PARENT_SCOPE)
endfunction()
