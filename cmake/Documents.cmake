# The manual pages of both programs, and for a plain install (cmake --install) the
# licence and the release history (LICENSE and NEWS) under share/doc/showerwalk. The
# Debian package (debian/rules) turns the latter off: debhelper installs its own copyright
# file and changelog.
#
# Included last from the top-level CMakeLists.txt, after every add_subdirectory(): the
# sweep tool's manual page is made only when its target exists by then.
include(GNUInstallDirs)

set(_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/showerwalk)
set(_doc_out ${PROJECT_BINARY_DIR}/documents)

# gzip at the highest level, without name or time stamp, so that the same input always
# gives the same bytes (Debian's tools check both for documentation and manual pages).
#   showerwalk_gzip(<input> <name.gz>) -> ${_doc_out}/<name.gz>
function(showerwalk_gzip input name)
  string(REGEX REPLACE "\\.gz$" "" plain ${name})
  add_custom_command(OUTPUT ${_doc_out}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${input} ${_doc_out}/${plain}
    COMMAND ${GZIP} -9nf ${_doc_out}/${plain}
    DEPENDS ${input}
    COMMENT "Compressing ${name}"
    VERBATIM)
endfunction()

find_program(GZIP gzip REQUIRED)
# The program's manual page carries the release's date (from NEWS, as
# cmake/ReleaseAgreement.cmake reads it) and points to the tool's when there is one.
set(SHOWERWALK_MAN_SEE_ALSO "")
if(TARGET showerwalk-sweep)
  set(SHOWERWALK_MAN_SEE_ALSO "\n.SH SEE ALSO\n.BR showerwalk-sweep (1)")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/showerwalk.1.in ${_doc_out}/showerwalk.1.in-out @ONLY)
showerwalk_gzip(${_doc_out}/showerwalk.1.in-out showerwalk.1.gz)
set(_generated ${_doc_out}/showerwalk.1.gz)
install(FILES ${_doc_out}/showerwalk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The sweep tool's manual page is its own --help, as help2man lays it out (merge and the
# exit statuses as sections of their own), so that the two cannot drift apart; dated by
# the release, not by the day of the build.
# help2man runs the tool it describes, which a cross build cannot: there the page is the
# short one in packaging/ (what the tool is, and that --help lists its options).
if(TARGET showerwalk-sweep)
  find_program(HELP2MAN help2man)
  if(CMAKE_CROSSCOMPILING)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/showerwalk-sweep.1.in ${_doc_out}/showerwalk-sweep.1 @ONLY)
    showerwalk_gzip(${_doc_out}/showerwalk-sweep.1 showerwalk-sweep.1.gz)
    list(APPEND _generated ${_doc_out}/showerwalk-sweep.1.gz)
    install(FILES ${_doc_out}/showerwalk-sweep.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  elseif(HELP2MAN)
    add_custom_command(OUTPUT ${_doc_out}/showerwalk-sweep.1
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SHOWERWALK_RELEASE_EPOCH}
              bash ${PROJECT_SOURCE_DIR}/scripts/sweep-manual-page.sh $<TARGET_FILE:showerwalk-sweep>
              ${_doc_out}/showerwalk-sweep.1
      DEPENDS showerwalk-sweep ${PROJECT_SOURCE_DIR}/scripts/sweep-manual-page.sh
      COMMENT "Writing the manual page of showerwalk-sweep"
      VERBATIM)
    showerwalk_gzip(${_doc_out}/showerwalk-sweep.1 showerwalk-sweep.1.gz)
    list(APPEND _generated ${_doc_out}/showerwalk-sweep.1.gz)
    install(FILES ${_doc_out}/showerwalk-sweep.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    message(WARNING "help2man not found: there will be no manual page for showerwalk-sweep")
  endif()
endif()

if(SHOWERWALK_INSTALL_DOC_FILES)
  showerwalk_gzip(${PROJECT_SOURCE_DIR}/NEWS NEWS.gz)
  list(APPEND _generated ${_doc_out}/NEWS.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${_doc_out}/NEWS.gz DESTINATION ${_doc_dir})
endif()
add_custom_target(showerwalk_documents ALL DEPENDS ${_generated})

# A stripped install (cmake --install --strip) strips as Debian's own tools do: also the
# compilers' identification (.comment) and the .note section, which only make the
# binaries larger.
set(_programs showerwalk)
if(TARGET showerwalk-sweep)
  list(APPEND _programs showerwalk-sweep)
endif()
foreach(_program IN LISTS _programs)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${_program}>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
