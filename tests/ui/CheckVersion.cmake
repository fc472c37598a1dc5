# Checks that everything that carries the program's version carries the project's: the
# Windows version resource as the resource compiler would read it, the newest release of
# the metainfo and of NEWS (which the configuration checks too), and the --version of both
# programs when built. The package's changelog is not the program's: it may add a revision
# and more, and the package build checks it.
#   cmake -DVERSION=<x.y.z.w> -DSOURCE_DIR=<src> -DBUILD_DIR=<build> -DCXX=<compiler>
#         [-DPROGRAM=<showerwalk>] [-DSWEEP=<showerwalk-sweep>] -P CheckVersion.cmake
set(failures "")
function(expect what found)
  if(NOT found STREQUAL VERSION)
    set(failures "${failures}\n  ${what}: '${found}', not '${VERSION}'" PARENT_SCOPE)
  endif()
endfunction()

# The resource script through the C preprocessor, with empty stand-ins for the Windows
# headers: what is left of VERSIONINFO is what the resource compiler would see.
set(stub_dir ${BUILD_DIR}/version-check-include)
file(MAKE_DIRECTORY ${stub_dir})
file(TOUCH ${stub_dir}/windows.h ${stub_dir}/commctrl.h)
execute_process(COMMAND ${CXX} -E -P -x c -I ${stub_dir} -I ${SOURCE_DIR}/res -I ${BUILD_DIR}/generated
                        ${SOURCE_DIR}/res/showerwalk.rc
                OUTPUT_VARIABLE rc RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "preprocessing showerwalk.rc failed:\n${errors}")
endif()
foreach(key FILEVERSION PRODUCTVERSION)
  string(REGEX MATCH "\n *${key} +([0-9]+) *, *([0-9]+) *, *([0-9]+) *, *([0-9]+)" match "${rc}")
  expect("showerwalk.rc ${key}" "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4}")
endforeach()
foreach(key FileVersion ProductVersion)
  string(REGEX MATCH "VALUE \"${key}\", *\"([^\"]*)\"" match "${rc}")
  expect("showerwalk.rc ${key}" "${CMAKE_MATCH_1}")
endforeach()

file(READ ${SOURCE_DIR}/res/org.example.showerwalk.metainfo.xml metainfo)
string(REGEX MATCH "<release [^>]*version=\"([^\"]*)\"" match "${metainfo}")
expect("the metainfo's first release" "${CMAKE_MATCH_1}")

file(STRINGS ${SOURCE_DIR}/NEWS first_entry LIMIT_COUNT 1)
string(REGEX MATCH "^Showerwalk ([^ ]*) " match "${first_entry}")
expect("NEWS's first entry" "${CMAKE_MATCH_1}")

foreach(program IN ITEMS ${PROGRAM} ${SWEEP})
  execute_process(COMMAND ${program} --version OUTPUT_VARIABLE output RESULT_VARIABLE result)
  string(REGEX MATCH "[0-9][0-9.]*[0-9]" printed "${output}")
  if(NOT result EQUAL 0)
    set(printed "exit status ${result}")
  endif()
  get_filename_component(name ${program} NAME)
  expect("${name} --version" "${printed}")
endforeach()

if(failures)
  message(FATAL_ERROR "versions that differ from the project's:${failures}")
endif()
message(STATUS "every version is ${VERSION}")
