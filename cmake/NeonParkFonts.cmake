# The game's text faces ship in its content folder, content/fonts, as a phone has no system
# fonts to read: DejaVu Sans and its bold, copied here from Debian's fonts-dejavu-core with
# the package's copyright file (the Bitstream Vera licence lets them be shipped with the
# game, its notice beside them). Copied when CMake runs, and again whenever the package's
# files change; the copies are not in git (.gitignore).
set(_dejavu_dir /usr/share/fonts/truetype/dejavu)
set(_dejavu_licence /usr/share/doc/fonts-dejavu-core/copyright)
foreach(_face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  # The build machine's own files, also when cross-building: fonts are the same everywhere.
  if(NOT EXISTS ${_dejavu_dir}/${_face})
    message(FATAL_ERROR "${_dejavu_dir}/${_face} is missing: install fonts-dejavu-core (scripts/install-deps.sh)")
  endif()
  configure_file(${_dejavu_dir}/${_face} ${NEONPARK_CONTENT_DIR}/fonts/${_face} COPYONLY)
endforeach()
if(NOT EXISTS ${_dejavu_licence})
  message(FATAL_ERROR "${_dejavu_licence} is missing: install fonts-dejavu-core (scripts/install-deps.sh)")
endif()
configure_file(${_dejavu_licence} ${NEONPARK_CONTENT_DIR}/fonts/LICENSE-DejaVu.txt COPYONLY)
