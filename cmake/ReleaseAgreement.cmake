# The program's version is the one in project(); the newest entry of NEWS and the newest
# <release> of the metainfo are history written by hand beside it. The configuration
# stops when either differs, so that no build, and so no package, can carry two versions.
# Nothing here reads debian/: a distribution's packaging is not the program's.
#
# A distribution's build may pass SHOWERWALK_DISTRIBUTION_VERSION, its package's whole
# version (debian/rules passes dpkg's), to have it checked too. What a distribution adds
# is left out of the comparison: an epoch (2:), a revision (-1, -1+b1 for a binNMU,
# -1+deb12u1 for a stable update, -1~bpo12+1 for a backport) and a repack suffix on the
# upstream part (+dfsg, +ds1, ~rc1).
#
# Sets SHOWERWALK_RELEASE_EPOCH, the release's day in seconds since 1970 (from NEWS;
# SOURCE_DATE_EPOCH, as dpkg gives the package build, wins when set), and
# SHOWERWALK_RELEASE_DATE, the same day as YYYY-MM-DD, for the dates in manual pages.

set(_news ${PROJECT_SOURCE_DIR}/NEWS)
set(_metainfo ${PROJECT_SOURCE_DIR}/res/org.example.showerwalk.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_news} ${_metainfo})

file(STRINGS ${_news} _news_head REGEX "^Showerwalk " LIMIT_COUNT 1)
if(NOT _news_head MATCHES "^Showerwalk ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
  message(FATAL_ERROR "NEWS: the newest entry's first line is not 'Showerwalk <version> (YYYY-MM-DD)': ${_news_head}")
endif()
set(_news_version ${CMAKE_MATCH_1})
set(_news_date ${CMAKE_MATCH_2})

file(READ ${_metainfo} _metainfo_text)
if(NOT _metainfo_text MATCHES "<release [^>]*version=\"([^\"]*)\"")
  message(FATAL_ERROR "${_metainfo}: no <release> with a version")
endif()
set(_metainfo_version ${CMAKE_MATCH_1})

set(_differ "")
if(NOT _news_version STREQUAL PROJECT_VERSION)
  string(APPEND _differ "\n  NEWS's newest entry: ${_news_version}")
endif()
if(NOT _metainfo_version STREQUAL PROJECT_VERSION)
  string(APPEND _differ "\n  the metainfo's newest release: ${_metainfo_version}")
endif()
if(SHOWERWALK_DISTRIBUTION_VERSION)
  # [epoch:]upstream[-revision]: the revision is after the last hyphen, and a repack
  # suffix starts at the first + or ~ of what is left.
  string(REGEX REPLACE "^[0-9]+:" "" _upstream "${SHOWERWALK_DISTRIBUTION_VERSION}")
  string(REGEX REPLACE "-[^-]*$" "" _upstream "${_upstream}")
  string(REGEX REPLACE "[+~].*$" "" _upstream "${_upstream}")
  if(NOT _upstream STREQUAL PROJECT_VERSION)
    string(APPEND _differ "\n  the distribution's package: ${SHOWERWALK_DISTRIBUTION_VERSION} (upstream ${_upstream})")
  endif()
endif()
if(_differ)
  message(FATAL_ERROR "The version in project() is ${PROJECT_VERSION}, but${_differ}\n"
                      "A new version is a number in project(), an entry on top of NEWS "
                      "and a <release> on top of the metainfo, all three the same.")
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SHOWERWALK_RELEASE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND date -u -d "${_news_date} 00:00:00 UTC" +%s
                  OUTPUT_VARIABLE SHOWERWALK_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _date_result ERROR_QUIET)
  if(NOT _date_result EQUAL 0 OR NOT SHOWERWALK_RELEASE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "NEWS: cannot read the date '${_news_date}'")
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
