# Every target of ours builds with the same warnings; third-party headers come in as system includes.
add_library(zimbor_warnings INTERFACE)
target_compile_options(zimbor_warnings INTERFACE -Wall -Wextra)
