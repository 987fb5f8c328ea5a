# Every target of ours builds with the same warnings; third-party headers come in as system includes.
# CI turns them into errors (scripts/build and scripts/fuzz configure with ZIMBOR_WERROR=ON where CI
# is set), so no warning lands; a build at a desk shows them and goes on.
option(ZIMBOR_WERROR "Treat compiler warnings as errors" OFF)
add_library(zimbor_warnings INTERFACE)
target_compile_options(zimbor_warnings INTERFACE -Wall -Wextra $<$<BOOL:${ZIMBOR_WERROR}>:-Werror>)
# GCC's uninitialised-use analysis misfires inside the standard library's own headers (<regex>) once
# the sanitizers instrument the code: in the sanitizer builds that warning is shown but not an error.
if(ZIMBOR_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  target_compile_options(zimbor_warnings INTERFACE -Wno-error=maybe-uninitialized)
endif()
