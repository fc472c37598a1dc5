# Every target of ours compiles with the warnings below and with floating-point rules that
# keep results exact: the geometry depends on each double operation being rounded on its
# own (500 x 1.7 must be 850, not 849.99...), so no contraction into fused multiply-adds
# and no wider intermediate precision. Warnings are errors only with SHOWERWALK_WERROR,
# which CI turns on: a newer compiler's new warning must not stop someone else's build.
option(SHOWERWALK_WERROR "Treat compiler warnings as errors (CI turns it on)" OFF)
add_library(showerwalk_options INTERFACE)
target_compile_options(showerwalk_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  target_compile_options(showerwalk_options INTERFACE -msse2 -mfpmath=sse)
endif()
if(SHOWERWALK_WERROR)
  target_compile_options(showerwalk_options INTERFACE -Werror)
endif()
