# The Debian package: `cpack -G DEB` in a build directory (scripts/package.sh does it from
# a clean one) packages everything the install rules put under the prefix, plus the
# documents Debian asks of every package, installed here.
#
# Included last from the top-level CMakeLists.txt, after every add_subdirectory(): the
# sweep tool's manual page is made only when its target exists by then.
include(GNUInstallDirs)

set(SHOWERWALK_PACKAGE_NAME showerwalk)
set(_package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${SHOWERWALK_PACKAGE_NAME})
set(_package_out ${PROJECT_BINARY_DIR}/package)

# gzip at the highest level, without name or time stamp, so that the same input always
# gives the same bytes (Debian's tools check both for documentation and manual pages).
#   showerwalk_gzip(<input> <name.gz>) -> ${_package_out}/<name.gz>
function(showerwalk_gzip input name)
  string(REGEX REPLACE "\\.gz$" "" plain ${name})
  add_custom_command(OUTPUT ${_package_out}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${input} ${_package_out}/${plain}
    COMMAND ${GZIP} -9nf ${_package_out}/${plain}
    DEPENDS ${input}
    COMMENT "Compressing ${name}"
    VERBATIM)
endfunction()

find_program(GZIP gzip REQUIRED)
showerwalk_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog changelog.gz)
# The program's manual page points to the tool's when there is one.
set(SHOWERWALK_MAN_SEE_ALSO "")
if(TARGET showerwalk-sweep)
  set(SHOWERWALK_MAN_SEE_ALSO "\n.SH SEE ALSO\n.BR showerwalk-sweep (1)")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/showerwalk.1.in ${_package_out}/showerwalk.1.in-out @ONLY)
showerwalk_gzip(${_package_out}/showerwalk.1.in-out showerwalk.1.gz)
set(_package_generated ${_package_out}/changelog.gz ${_package_out}/showerwalk.1.gz)

# The sweep tool's manual page is its own --help, as help2man lays it out (merge and the
# exit statuses as sections of their own), so that the two cannot drift apart.
if(TARGET showerwalk-sweep)
  find_program(HELP2MAN help2man)
  if(HELP2MAN)
    add_custom_command(OUTPUT ${_package_out}/showerwalk-sweep.1
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/sweep-manual-page.sh $<TARGET_FILE:showerwalk-sweep>
              ${_package_out}/showerwalk-sweep.1
      DEPENDS showerwalk-sweep ${PROJECT_SOURCE_DIR}/scripts/sweep-manual-page.sh
      COMMENT "Writing the manual page of showerwalk-sweep"
      VERBATIM)
    showerwalk_gzip(${_package_out}/showerwalk-sweep.1 showerwalk-sweep.1.gz)
    list(APPEND _package_generated ${_package_out}/showerwalk-sweep.1.gz)
    install(FILES ${_package_out}/showerwalk-sweep.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    message(WARNING "help2man not found: the package will carry no manual page for showerwalk-sweep")
  endif()
endif()
add_custom_target(showerwalk_package_documents ALL DEPENDS ${_package_generated})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_package_out}/changelog.gz
        DESTINATION ${_package_doc_dir})
install(FILES ${_package_out}/showerwalk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# A stripped install (cmake --install --strip, and CPack's) strips as Debian's own tools
# do: also the compilers' identification (.comment) and the .note section, which only
# make the binaries larger.
set(_package_programs showerwalk)
if(TARGET showerwalk-sweep)
  list(APPEND _package_programs showerwalk-sweep)
endif()
foreach(_program IN LISTS _package_programs)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${_program}>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SHOWERWALK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Showerwalk developers")
set(CPACK_PACKAGE_CONTACT "The Showerwalk developers <developers@showerwalk.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare by simulation how wet you get crossing the rain")
set(CPACK_PACKAGE_DESCRIPTION [=[
Showerwalk animates a side view of a rain field ten metres wide: grey drops
fall on white, and on request a person crosses the field at the speed typed
in metres per second. Every drop the body meets is counted, and each crossing
adds a line with the speed, the number of drops and the seconds it took, so
that crossings at different speeds can be compared. Sliders set the rain's
fall speed and its amount. The user interface is Korean.]=])
if(TARGET showerwalk-sweep)
  string(APPEND CPACK_PACKAGE_DESCRIPTION [=[

.
The package also holds showerwalk-sweep, which runs the same simulation
over a range of speeds from the command line.]=])
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://showerwalk.example.org)
# Libraries come from the binaries (dpkg-shlibdeps); what the program loads by name at run
# time does not show there: the Hangul font its Korean texts need and Qt's own Korean
# texts. (Qt's X11, offscreen and minimal platform plugins are part of libqt6gui6 on
# Debian 12; qt6-qpa-plugins holds only the VNC and TUIO ones, which it does not use.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
