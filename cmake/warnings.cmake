# Every target of ours builds with the same warnings; third-party headers come in as system includes.
# CI turns them into errors (scripts/build and scripts/fuzz configure with ZIMBOR_WERROR=ON where CI
# is set), so no warning lands; a build at a desk shows them and goes on.
option(ZIMBOR_WERROR "Treat compiler warnings as errors" OFF)
add_library(zimbor_warnings INTERFACE)
target_compile_options(zimbor_warnings INTERFACE -Wall -Wextra $<$<BOOL:${ZIMBOR_WERROR}>:-Werror>)
