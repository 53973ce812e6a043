# A Windows build made on Linux runs its tests under Wine: every test
# command goes through build/wine-run, which keeps a Wine prefix of the
# build's own (made on first use, without display or dialogs).
find_program(PINTARA_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH
  DOC "Wine, which runs the Windows tests")
if(PINTARA_WINE)
  get_filename_component(wine_folder "${PINTARA_WINE}" REALPATH)
  get_filename_component(wine_folder "${wine_folder}" DIRECTORY)
  find_program(PINTARA_WINESERVER NAMES wineserver wineserver64 HINTS "${wine_folder}" PATHS /usr/lib/wine
    NO_CMAKE_FIND_ROOT_PATH DOC "Wine's server, stopped after the tests")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
else()
  message(STATUS "Wine not found: the Windows tests are built but cannot run here")
endif()
