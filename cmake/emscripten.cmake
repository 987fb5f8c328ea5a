# The web build's dependencies under Debian's Emscripten. Its ports (SDL2 and the others) would be
# downloaded, so the web backends use Emscripten's own html5.h, WebGL 2 and file system instead; there is
# no GoogleTest or benchmark in the browser. glm, nlohmann-json and stb are headers only: the host's
# Debian copies serve, reached through a folder of links so that no other host header (the C library's
# above all) can shadow Emscripten's.
set(ZIMBOR_HOST_INCLUDE_DIR "/usr/include" CACHE PATH "Where Debian's glm, nlohmann-json and stb headers are")

set(ZIMBOR_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(folder glm nlohmann stb)
  if(NOT EXISTS "${ZIMBOR_HOST_INCLUDE_DIR}/${folder}")
    message(FATAL_ERROR "${ZIMBOR_HOST_INCLUDE_DIR}/${folder} is missing: run scripts/install-deps")
  endif()
  file(MAKE_DIRECTORY "${ZIMBOR_HOST_HEADERS}")
  if(NOT EXISTS "${ZIMBOR_HOST_HEADERS}/${folder}")
    file(CREATE_LINK "${ZIMBOR_HOST_INCLUDE_DIR}/${folder}" "${ZIMBOR_HOST_HEADERS}/${folder}" SYMBOLIC)
  endif()
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${ZIMBOR_HOST_HEADERS}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${ZIMBOR_HOST_HEADERS}")
add_library(zimbor_stb INTERFACE)
target_include_directories(zimbor_stb SYSTEM INTERFACE "${ZIMBOR_HOST_HEADERS}/stb")

# This Emscripten's C++ library has coroutines only as std::experimental; the shim names them in std.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/emscripten/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
