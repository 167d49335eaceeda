# Compiles and links the whole build with the flags that Debian's own
# packages are built with, as dpkg-buildflags gives them with every hardening
# feature on: the stack protector, _FORTIFY_SOURCE, format checks, read-only
# relocations with immediate binding (BIND_NOW). Debian's compiler makes
# position-independent executables by default; it is asked for here all the
# same, so the game is a PIE wherever it is built. On x86 the control-flow
# protection (CET) is added, which Debian 12's dpkg-buildflags does not give
# yet but its compiler supports.
#
# Included from the top-level CMakeLists.txt before any target, when
# TIPSU_DEBIAN_BUILDFLAGS is on (the default preset, whose build the README
# packages); without dpkg-buildflags it warns and builds without them.
find_program(TIPSU_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TIPSU_DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found: building without Debian's hardening flags")
  return()
endif()

set(tipsu_buildflags_env ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${tipsu_buildflags_env} ${TIPSU_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE tipsu_flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE tipsu_result)
  if(NOT tipsu_result EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(tipsu_flags_${kind} UNIX_COMMAND "${tipsu_flags}")
  # Its -ffile-prefix-map maps the folder it runs in; Reproducible.cmake
  # maps both the source and the build folder, and its maps must stay last.
  list(FILTER tipsu_flags_${kind} EXCLUDE REGEX "^-ffile-prefix-map=")
endforeach()

add_compile_options(${tipsu_flags_CPPFLAGS} ${tipsu_flags_CXXFLAGS})
add_link_options(${tipsu_flags_LDFLAGS})
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

include(CheckCXXCompilerFlag)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i[3-6]86")
  check_cxx_compiler_flag(-fcf-protection TIPSU_HAS_CF_PROTECTION)
  if(TIPSU_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
endif()
message(STATUS "Debian build flags: ${tipsu_flags_CPPFLAGS} ${tipsu_flags_CXXFLAGS} ${tipsu_flags_LDFLAGS}")
