# Run at install time (install(SCRIPT) in CMakeLists.txt, after the
# install(CODE) that sets the WHIRLIGO_* paths). A plain install (`make
# install`) writes the man page as it is. The staging install of the Debian
# package (CPack sets WHIRLIGO_DEBIAN_PACKAGE through
# CPACK_CUSTOM_INSTALL_VARIABLES) writes what a Debian package carries
# instead: the man page compressed, and in share/doc/whirligo the copyright
# file (LICENSE in Debian's machine-readable form) and the changelog,
# compressed. gzip -9n: the best compression, and no file name or time stamp
# in the output, so the same sources give the same bytes.
set(man_page "${WHIRLIGO_SOURCE_DIR}/docs/whirligo.1")
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

if(NOT WHIRLIGO_DEBIAN_PACKAGE)
  file(INSTALL "${man_page}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_MANDIR}/man1" PERMISSIONS ${readable})
  return()
endif()

set(staged "${WHIRLIGO_BINARY_DIR}/package-docs")
file(REMOVE_RECURSE "${staged}")
file(MAKE_DIRECTORY "${staged}")

function(gzip_into input output)
  execute_process(COMMAND gzip -9nc "${input}" OUTPUT_FILE "${output}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip -9nc ${input} failed: ${failed}")
  endif()
endfunction()

gzip_into("${man_page}" "${staged}/whirligo.1.gz")

# The copyright file: the notice and the licence's text of LICENSE, the text
# indented by one blank and its empty lines written as " .".
file(STRINGS "${WHIRLIGO_SOURCE_DIR}/LICENSE" licence_lines)
set(holder "")
set(text "")
set(in_text FALSE)
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(holder "${CMAKE_MATCH_1}")
    set(in_text TRUE)
  elseif(in_text)
    if(line STREQUAL "")
      if(NOT text STREQUAL "")
        string(APPEND text " .\n")
      endif()
    else()
      string(APPEND text " ${line}\n")
    endif()
  endif()
endforeach()
if(holder STREQUAL "" OR text STREQUAL "")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\" followed by the licence's text")
endif()
file(WRITE "${staged}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: whirligo\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: Expat\n"
  "${text}")

configure_file("${WHIRLIGO_SOURCE_DIR}/cmake/debian-changelog" "${staged}/changelog" @ONLY)
gzip_into("${staged}/changelog" "${staged}/changelog.gz")

file(INSTALL "${staged}/whirligo.1.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_MANDIR}/man1"
     PERMISSIONS ${readable})
file(INSTALL "${staged}/copyright" "${staged}/changelog.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_DOCDIR}"
     PERMISSIONS ${readable})
