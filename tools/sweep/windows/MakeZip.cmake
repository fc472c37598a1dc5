# Run as a script (cmake -P) by the showerwalk-sweep-zip target: the tool, its README and
# its licence text in one zip named with the version, as a Windows user downloads it.
# The texts get CR LF line ends, which every Windows editor shows as lines (the rows the
# tool writes stay LF, as on Linux: see docs/windows.md).
#   -DEXE=... -DREADME_PARTS=a.md;b.md -DLICENCE=... -DSTAGE=dir -DZIP=file.zip
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${EXE} DESTINATION ${STAGE})

function(write_windows_text name)
  set(text "")
  foreach(part IN LISTS ARGN)
    file(READ ${part} content)
    string(APPEND text "${content}\n")
  endforeach()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${STAGE}/${name} "${text}")
endfunction()

write_windows_text(README.txt ${README_PARTS})
write_windows_text(LICENCE.txt ${LICENCE})

get_filename_component(exe_name ${EXE} NAME)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip -- ${exe_name} README.txt LICENCE.txt
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the zip could not be made")
endif()
