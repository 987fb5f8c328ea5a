# All dependencies are Debian packages (see scripts/install-deps and, for the web, scripts/install-web-deps).
if(EMSCRIPTEN)
  include(cmake/emscripten.cmake)
  return()
endif()

find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(PkgConfig REQUIRED)

# stb: headers only; our engine compiles the implementation once (engine/resources/stb_impl.cpp), so the
# prebuilt library that Debian's pkg-config file also names is left out.
pkg_check_modules(STB REQUIRED stb)
add_library(zimbor_stb INTERFACE)
target_include_directories(zimbor_stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})

if(ZIMBOR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
endif()

if(ZIMBOR_BUILD_DESKTOP)
  find_package(SDL2 REQUIRED)
endif()
