# Removes every file listed in an install manifest, the list that
# `cmake --install` writes to install_manifest.txt in the build folder, then
# the manifest itself. Folders are left as they are.
#
#   cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/uninstall.cmake
if(NOT MANIFEST)
  message(FATAL_ERROR "uninstall: give the manifest, -DMANIFEST=path/to/install_manifest.txt")
endif()
# A packaging that failed half-way leaves the manifest where
# package_manifest_aside.cmake put it.
if(NOT EXISTS "${MANIFEST}" AND EXISTS "${MANIFEST}.aside")
  file(RENAME "${MANIFEST}.aside" "${MANIFEST}")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(NOTICE "Nothing to uninstall: no ${MANIFEST} (an install from that build folder writes it)")
  return()
endif()

file(STRINGS "${MANIFEST}" installed_files)
foreach(installed IN LISTS installed_files)
  if(IS_SYMLINK "${installed}" OR EXISTS "${installed}")
    file(REMOVE "${installed}")
    if(IS_SYMLINK "${installed}" OR EXISTS "${installed}")
      message(FATAL_ERROR "uninstall: could not remove ${installed}")
    endif()
    message(STATUS "Removed: ${installed}")
  else()
    message(STATUS "Already gone: ${installed}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
