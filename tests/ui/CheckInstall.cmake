# Installs the build into a scratch prefix and checks that the program, the sweep tool, the
# desktop entry, the metainfo and every icon the entry names are where they are looked for,
# that the documents a package carries are there (the licence and the release history
# only when DOC_FILES is on) and that no installed program carries a RUNPATH.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -DDOC_FILES=<ON|OFF> [-DREADELF=<readelf>]
#         -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(app_id org.example.showerwalk)
set(expected
  bin/showerwalk
  bin/showerwalk-sweep
  share/applications/${app_id}.desktop
  share/metainfo/${app_id}.metainfo.xml
  share/icons/hicolor/16x16/apps/${app_id}.png
  share/icons/hicolor/32x32/apps/${app_id}.png
  share/icons/hicolor/48x48/apps/${app_id}.png
  share/icons/hicolor/scalable/apps/${app_id}.svg
  share/man/man1/showerwalk.1.gz
  share/man/man1/showerwalk-sweep.1.gz
  share/showerwalk/help/README.md
  share/showerwalk/help/docs/results-windows.md)
set(doc_files share/doc/showerwalk/LICENSE share/doc/showerwalk/NEWS.gz)
if(DOC_FILES)
  list(APPEND expected ${doc_files})
else()
  foreach(path IN LISTS doc_files)
    if(EXISTS "${PREFIX}/${path}")
      message(FATAL_ERROR "installed although the build was told not to: ${path}")
    endif()
  endforeach()
endif()
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/${app_id}.desktop" icon_line REGEX "^Icon=")
file(STRINGS "${PREFIX}/share/applications/${app_id}.desktop" exec_line REGEX "^Exec=")
if(NOT icon_line STREQUAL "Icon=${app_id}")
  message(FATAL_ERROR "the desktop entry names another icon: ${icon_line}")
endif()
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec_name "${exec_line}")
if(NOT EXISTS "${PREFIX}/bin/${exec_name}")
  message(FATAL_ERROR "the desktop entry runs ${exec_name}, which is not installed")
endif()
# The installed tool runs from where it was put.
execute_process(COMMAND "${PREFIX}/bin/showerwalk-sweep" --version
                RESULT_VARIABLE result OUTPUT_VARIABLE version_text)
if(NOT result EQUAL 0 OR NOT version_text MATCHES "^showerwalk-sweep [0-9]")
  message(FATAL_ERROR "the installed showerwalk-sweep does not run: ${result} ${version_text}")
endif()
# The programs find their libraries where the system keeps them: a RUNPATH would only
# send the loader to look elsewhere first.
if(READELF)
  foreach(program showerwalk showerwalk-sweep)
    execute_process(COMMAND ${READELF} --dynamic "${PREFIX}/bin/${program}"
                    OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "readelf could not read bin/${program}")
    endif()
    if(dynamic MATCHES "\\((RUNPATH|RPATH)\\)[^\n]*")
      message(FATAL_ERROR "bin/${program} carries a ${CMAKE_MATCH_1}: ${CMAKE_MATCH_0}")
    endif()
  endforeach()
endif()
message(STATUS "install layout ok")
