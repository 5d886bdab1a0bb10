# Run by CPack before its staging install (CPACK_INSTALL_SCRIPTS). That install
# writes install_manifest.txt in the build folder as a real one does, listing
# /usr paths that were never installed there; so the manifest of the last real
# install is put aside here and brought back by package_manifest_back.cmake,
# and `make uninstall` after `make package` still removes what `make install` put in.
set(manifest "${CPACK_WHIRLIGO_BINARY_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
  file(RENAME "${manifest}" "${manifest}.aside")
endif()
