# Applied to every target of the project, the test suites included, so that the whole
# process runs instrumented.
if(SHOWERWALK_SANITIZE STREQUAL "address")
  set(_flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
             -fno-omit-frame-pointer)
elseif(SHOWERWALK_SANITIZE STREQUAL "thread")
  set(_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT SHOWERWALK_SANITIZE STREQUAL "")
  message(FATAL_ERROR "SHOWERWALK_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(_flags)
  # GCC's flow analysis reports false "may be used uninitialized" inside the standard
  # library (std::regex's std::function) once instrumented and optimised.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_compile_options(${_flags})
  add_link_options(${_flags})
endif()
