# Settings shared by every Tapglow target.

# The Windows API in its Unicode form, for Windows 10 and later.
add_library(tapglow_options INTERFACE)
target_compile_definitions(tapglow_options INTERFACE
  UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=0x0A00 WINVER=0x0A00 NTDDI_VERSION=0x0A000006)
# GCC 12 reports false -Wrestrict overlaps inside std::basic_string concatenation (GCC bug 105329).
target_compile_options(tapglow_options INTERFACE -Wall -Wextra -Wno-restrict
  $<$<BOOL:${TAPGLOW_WERROR}>:-Werror>)
target_include_directories(tapglow_options INTERFACE ${PROJECT_SOURCE_DIR})

# nlohmann-json is header-only; expose only its own folder, never the host's /usr/include.
set(TAPGLOW_NLOHMANN_DIR ${CMAKE_BINARY_DIR}/third_party/include)
if(NOT EXISTS ${TAPGLOW_NLOHMANN_DIR}/nlohmann/json.hpp)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann-json is missing: install nlohmann-json3-dev (scripts/setup).")
  endif()
  file(MAKE_DIRECTORY ${TAPGLOW_NLOHMANN_DIR})
  file(CREATE_LINK /usr/include/nlohmann ${TAPGLOW_NLOHMANN_DIR}/nlohmann SYMBOLIC)
endif()
add_library(tapglow_nlohmann INTERFACE)
target_include_directories(tapglow_nlohmann SYSTEM INTERFACE ${TAPGLOW_NLOHMANN_DIR})

# A static library made of every source file in the calling folder's tree (the program entry,
# Main.cpp, excepted); an interface library while the folder has no code yet.
function(tapglow_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC tapglow_options)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE tapglow_options)
  endif()
endfunction()

# Links a library whether it is still an interface library or has code already.
function(tapglow_link name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# One self-contained .exe: the C and C++ run-times and winpthreads linked in statically.
function(tapglow_executable name)
  target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()

# A target that copies the program's data files (the key-symbol font and the theme folders) from the
# program folder into another folder, for executables that run from there.
function(tapglow_program_data_copy name folder)
  set(commands)
  foreach(data_folder keystrokes cursors colors)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${TAPGLOW_PROGRAM_DIR}/${data_folder}
         ${folder}/${data_folder})
  endforeach()
  add_custom_target(${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAPGLOW_PROGRAM_DIR}/keysymbols.ttf ${folder}
    ${commands}
    COMMENT "Copying the program's data files to ${folder}" VERBATIM)
  add_dependencies(${name} tapglow_artwork)
endfunction()
