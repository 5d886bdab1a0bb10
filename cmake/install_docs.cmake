# Run at install time (install(SCRIPT) in CMakeLists.txt, after the
# install(CODE) that sets the WHIRLIGO_* paths). A plain install (`make
# install`) writes the man page as it is. The staging install of the Debian
# package (CPack sets WHIRLIGO_DEBIAN_PACKAGE through
# CPACK_CUSTOM_INSTALL_VARIABLES) writes what a Debian package carries
# instead: the man page compressed, and in share/doc/whirligo the copyright
# file (LICENSE in Debian's machine-readable form) and the changelog,
# compressed. gzip -9n: the best compression, and no file name or time stamp
# in the output, so the same sources give the same bytes. Where the window
# edition is built (WHIRLIGO_WINDOW_BUILT), its man page too, and the
# notices of the fonts whose glyphs it carries.
set(man_page "${WHIRLIGO_SOURCE_DIR}/docs/whirligo.1")
set(window_man_page "${WHIRLIGO_SOURCE_DIR}/docs/whirligo-window.1")
set(font_notices "${WHIRLIGO_FONT_DIR}/font_notice.txt" "${WHIRLIGO_FONT_DIR}/font8_notice.txt")
set(font_notice_names font-8x16-notice.txt font-8x8-notice.txt)
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

if(NOT WHIRLIGO_DEBIAN_PACKAGE)
  file(INSTALL "${man_page}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_MANDIR}/man1" PERMISSIONS ${readable})
  if(WHIRLIGO_WINDOW_BUILT)
    file(INSTALL "${window_man_page}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_MANDIR}/man1"
         PERMISSIONS ${readable})
    foreach(notice name IN ZIP_LISTS font_notices font_notice_names)
      file(INSTALL "${notice}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_DOCDIR}" RENAME "${name}"
           PERMISSIONS ${readable})
    endforeach()
  endif()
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
if(WHIRLIGO_WINDOW_BUILT)
  file(APPEND "${staged}/copyright"
    "\n"
    "Files: pixels/font/*\n"
    "Copyright: 2010-2014 Dimitar Toshkov Zhekov (Terminus Font)\n"
    " the authors of the Linux console fonts (kbd, console-data)\n"
    "License: OFL-1.1 and GPL-2\n"
    "Comment: whirligo-window carries glyphs converted from Terminus Font's ibm437\n"
    " bold 8x16 face and from the console fonts cp865-8x8 and cp850-8x8. Their\n"
    " notices and licences are in font-8x16-notice.txt.gz and\n"
    " font-8x8-notice.txt.gz beside this file.\n"
    "\n"
    "License: OFL-1.1\n"
    " The SIL Open Font License, version 1.1: its text is in\n"
    " /usr/share/doc/whirligo/font-8x16-notice.txt.gz.\n"
    "\n"
    "License: GPL-2\n"
    " On Debian systems the text of the GNU General Public License, version 2,\n"
    " is in /usr/share/common-licenses/GPL-2.\n")
endif()

configure_file("${WHIRLIGO_SOURCE_DIR}/cmake/debian-changelog" "${staged}/changelog" @ONLY)
gzip_into("${staged}/changelog" "${staged}/changelog.gz")

file(INSTALL "${staged}/whirligo.1.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_MANDIR}/man1"
     PERMISSIONS ${readable})
file(INSTALL "${staged}/copyright" "${staged}/changelog.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_DOCDIR}"
     PERMISSIONS ${readable})
if(WHIRLIGO_WINDOW_BUILT)
  gzip_into("${window_man_page}" "${staged}/whirligo-window.1.gz")
  file(INSTALL "${staged}/whirligo-window.1.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_MANDIR}/man1"
       PERMISSIONS ${readable})
  foreach(notice name IN ZIP_LISTS font_notices font_notice_names)
    gzip_into("${notice}" "${staged}/${name}.gz")
    file(INSTALL "${staged}/${name}.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${WHIRLIGO_DOCDIR}" PERMISSIONS ${readable})
  endforeach()
endif()
