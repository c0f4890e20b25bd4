# What the browser build needs beyond emscripten's own toolchain file. Included from the top
# CMakeLists.txt when CMake was configured with it (scripts/build-web.sh does that).
#
# Emscripten's sysroot is the only place CMake looks for libraries and headers, and pointing
# em++ at /usr/include would pull in glibc's headers and break it. The header-only libraries we
# take from Debian (Boost.Multiprecision, stb, nlohmann-json) are reached through a folder
# holding links to exactly those, and GoogleTest is built from its Debian sources.

set(MT_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(REMOVE_RECURSE "${MT_HOST_HEADERS}")
file(MAKE_DIRECTORY "${MT_HOST_HEADERS}")
foreach(folder boost stb nlohmann CLI)
  if(NOT IS_DIRECTORY "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} not found: scripts/install-deps.sh installs it")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${MT_HOST_HEADERS}/${folder}" SYMBOLIC)
endforeach()

add_library(mt_host_boost INTERFACE)
target_include_directories(mt_host_boost SYSTEM INTERFACE "${MT_HOST_HEADERS}")
add_library(Boost::headers ALIAS mt_host_boost)
add_library(mt_host_json INTERFACE)
target_include_directories(mt_host_json SYSTEM INTERFACE "${MT_HOST_HEADERS}")
add_library(nlohmann_json::nlohmann_json ALIAS mt_host_json)
set(nlohmann_json_FOUND TRUE)
add_library(mt_host_cli11 INTERFACE)
target_include_directories(mt_host_cli11 SYSTEM INTERFACE "${MT_HOST_HEADERS}")
add_library(CLI11::CLI11 ALIAS mt_host_cli11)
set(STB_INCLUDE_DIR "${MT_HOST_HEADERS}" CACHE PATH "stb headers" FORCE)

# GMP and SQLite have no browser build here: big numbers run on cpp_int, saves on local storage.
set(MT_BIGNUM_BACKEND cpp_int CACHE STRING "" FORCE)
set(MT_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Exceptions are part of the engine's contract (a component's throw is caught and logged);
# without these flags at compile and link time a throw ends the whole wasm program. They are
# WebAssembly's own: the JavaScript way sends every call that may throw through a JavaScript
# trampoline, which made the page's frame a third slower and its download 30 KB larger. Every
# current browser has them; the page tells one without them that it cannot run the game.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The optimiser runs on node and needs Debian's acorn, which node does not find by itself.
set(ENV{NODE_PATH} /usr/share/nodejs)

# Programs run under node: the wasm test programs, the benchmark of a frame.
find_program(MT_NODE node REQUIRED)
set(MT_NODE_LINK_FLAGS -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1
    -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

if(MT_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  target_compile_definitions(gtest PUBLIC GTEST_HAS_PTHREAD=0)
  target_compile_options(gtest PRIVATE -Wno-error)
  target_compile_options(gtest_main PRIVATE -Wno-error)
  # The googletest tree names its targets GTest::gtest and GTest::gtest_main itself.
endif()
