# What a cross build cannot take from the build machine's packages, made from the
# sources Debian ships: GoogleTest (libgtest-dev's /usr/src/googletest) compiled with the
# cross compiler, and CLI11, header-only, offered alone (adding /usr/include itself would
# hand the cross compiler the build machine's C library headers).
set(SHOWERWALK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built with the cross compiler")
set(SHOWERWALK_CLI11_HEADERS /usr/include/CLI CACHE PATH "CLI11's header directory")

if(SHOWERWALK_BUILD_TESTS AND NOT TARGET GTest::gtest_main)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # Its own sources are not ours to hold to our warnings.
  add_subdirectory(${SHOWERWALK_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

if(NOT TARGET CLI11::CLI11)
  set(cli11_root ${PROJECT_BINARY_DIR}/cli11-include)
  file(MAKE_DIRECTORY ${cli11_root})
  file(CREATE_LINK ${SHOWERWALK_CLI11_HEADERS} ${cli11_root}/CLI SYMBOLIC)
  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${cli11_root})
endif()
