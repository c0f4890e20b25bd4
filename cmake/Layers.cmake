# How the layers are enforced (docs/layers.md has the whole story).
#
# No target puts the repository root on its include path. Each target gets its own generated
# folder under build/layers/<target>/ that holds symbolic links to exactly the headers it owns,
# laid out as in the tree ("engine/scene/GameObject.h"), and exports that folder. A target
# therefore sees a header only when it links the target that owns it, directly or through a
# public dependency: `#include "game/..."` inside engine/ finds no file and fails to compile.

set(MT_LAYERS_DIR "${CMAKE_BINARY_DIR}/layers")

# Links <target>'s headers into its generated include folder and exports the folder.
#   files:      absolute paths of the files the target owns (headers are picked out of them)
#   visibility: PUBLIC for a library, INTERFACE for a header-only one, PRIVATE for a program
function(mt_expose_headers target visibility)
  set(include_dir "${MT_LAYERS_DIR}/${target}")
  # Rebuilt on every configure, so a header that was deleted or moved leaves no stale link.
  file(REMOVE_RECURSE "${include_dir}")
  foreach(file IN LISTS ARGN)
    if(file MATCHES "\\.(h|hpp|inc)$")
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${file}")
      get_filename_component(link_dir "${include_dir}/${relative}" DIRECTORY)
      file(MAKE_DIRECTORY "${link_dir}")
      file(CREATE_LINK "${file}" "${include_dir}/${relative}" SYMBOLIC)
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${include_dir}")
  target_include_directories(${target} ${visibility} "${include_dir}")
endfunction()

# Same, for a folder whose every header belongs to the target (game/, apps/, tests/): one link
# to the whole folder, so a header added there is visible without a new configure.
function(mt_expose_folder target visibility folder)
  set(include_dir "${MT_LAYERS_DIR}/${target}")
  file(REMOVE_RECURSE "${include_dir}")
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${folder}")
  get_filename_component(link_dir "${include_dir}/${relative}" DIRECTORY)
  file(MAKE_DIRECTORY "${link_dir}")
  file(CREATE_LINK "${folder}" "${include_dir}/${relative}" SYMBOLIC)
  target_include_directories(${target} ${visibility} "${include_dir}")
endfunction()

# One engine target.
#
#   engine_module(<target>
#     [FOLDERS <folder>...]          folders under engine/ that the target owns; every .h and
#                                    .cpp in them (and below), except in a backends/ folder
#     [FILES <file>...]              single files under engine/, for a backend:
#                                    storage/backends/SqliteSaveStore.cpp
#     [DEPENDS <target>...]          what its headers include (public: consumers get them too)
#     [PRIVATE_DEPENDS <target>...]) what only its sources use (a library, SQLite, threads)
#
# Without FOLDERS and FILES the folder is the target's name less "engine_": engine_render owns
# engine/render. A folder's backends/ belong to targets of their own, so that a consumer of
# the interface never links (or sees) a platform library. A target without a .cpp is
# header-only (an INTERFACE library).
function(engine_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;FILES;DEPENDS;PRIVATE_DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "engine_module(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_FOLDERS AND NOT arg_FILES)
    string(REGEX REPLACE "^engine_" "" arg_FOLDERS "${target}")
  endif()

  set(engine_dir "${PROJECT_SOURCE_DIR}/engine")
  set(files)
  foreach(folder IN LISTS arg_FOLDERS)
    if(NOT IS_DIRECTORY "${engine_dir}/${folder}")
      message(FATAL_ERROR "engine_module(${target}): no folder engine/${folder}")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${engine_dir}/${folder}/*.h" "${engine_dir}/${folder}/*.cpp")
    list(FILTER found EXCLUDE REGEX "/backends/")
    list(APPEND files ${found})
  endforeach()
  foreach(file IN LISTS arg_FILES)
    if(NOT EXISTS "${engine_dir}/${file}")
      message(FATAL_ERROR "engine_module(${target}): no file engine/${file}")
    endif()
    list(APPEND files "${engine_dir}/${file}")
  endforeach()

  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${target} ${files})
    mt_expose_headers(${target} PUBLIC ${files})
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
  else()
    add_library(${target} INTERFACE ${files})
    mt_expose_headers(${target} INTERFACE ${files})
    target_link_libraries(${target} INTERFACE ${arg_DEPENDS} ${arg_PRIVATE_DEPENDS})
  endif()
endfunction()
