# The program's version is the one in project(); the newest entry of debian/changelog
# and the newest <release> of the metainfo are history written by hand beside it. The
# configuration stops when either differs, so that no build, and so no package, can carry
# two versions. (A distribution's own revision, as in 1.0.0.1-2, and an epoch are not part
# of the program's version and are left out of the comparison.)
#
# Sets SHOWERWALK_RELEASE_EPOCH, the changelog entry's time in seconds since 1970 (what
# dpkg gives the package build as SOURCE_DATE_EPOCH; that variable wins when set), and
# SHOWERWALK_RELEASE_DATE, the same day as YYYY-MM-DD, for the dates in manual pages.

set(_changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
set(_metainfo ${PROJECT_SOURCE_DIR}/res/org.example.showerwalk.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_changelog} ${_metainfo})

file(STRINGS ${_changelog} _entry_head LIMIT_COUNT 1)
if(NOT _entry_head MATCHES "^showerwalk \\(([0-9]+:)?([^)-]+)(-[^)]*)?\\)")
  message(FATAL_ERROR "debian/changelog: the first line names no showerwalk version: ${_entry_head}")
endif()
set(_changelog_version ${CMAKE_MATCH_2})
file(STRINGS ${_changelog} _entry_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT _entry_trailer MATCHES "  (.+)$")
  message(FATAL_ERROR "debian/changelog: the first entry has no trailer line with a date")
endif()
set(_changelog_date "${CMAKE_MATCH_1}")

file(READ ${_metainfo} _metainfo_text)
if(NOT _metainfo_text MATCHES "<release [^>]*version=\"([^\"]*)\"")
  message(FATAL_ERROR "${_metainfo}: no <release> with a version")
endif()
set(_metainfo_version ${CMAKE_MATCH_1})

set(_differ "")
if(NOT _changelog_version STREQUAL PROJECT_VERSION)
  string(APPEND _differ "\n  debian/changelog's newest entry: ${_changelog_version}")
endif()
if(NOT _metainfo_version STREQUAL PROJECT_VERSION)
  string(APPEND _differ "\n  the metainfo's newest release: ${_metainfo_version}")
endif()
if(_differ)
  message(FATAL_ERROR "The version in project() is ${PROJECT_VERSION}, but${_differ}\n"
                      "A new version is a number in project(), an entry on top of debian/changelog "
                      "and a <release> on top of the metainfo, all three the same.")
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SHOWERWALK_RELEASE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND date -u -d "${_changelog_date}" +%s
                  OUTPUT_VARIABLE SHOWERWALK_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _date_result ERROR_QUIET)
  if(NOT _date_result EQUAL 0 OR NOT SHOWERWALK_RELEASE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "debian/changelog: cannot read the date '${_changelog_date}'")
  endif()
endif()
# string(TIMESTAMP) reads SOURCE_DATE_EPOCH from the environment: set it for this one call.
set(_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${SHOWERWALK_RELEASE_EPOCH})
string(TIMESTAMP SHOWERWALK_RELEASE_DATE "%Y-%m-%d" UTC)
if(_saved_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${_saved_epoch}")
endif()
