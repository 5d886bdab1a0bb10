# Run by CPack after its staging install (CPACK_PRE_BUILD_SCRIPTS): drops the
# manifest of the staging install and brings back the one put aside by
# package_manifest_aside.cmake, if there was one.
set(manifest "${CPACK_WHIRLIGO_BINARY_DIR}/install_manifest.txt")
file(REMOVE "${manifest}")
if(EXISTS "${manifest}.aside")
  file(RENAME "${manifest}.aside" "${manifest}")
endif()
