# One moment in time for everything the build writes, and no folder's path
# in what it compiles, so that the same source gives the same game and
# Debian packages byte for byte wherever and whenever it is built. Qt's
# resource compiler would otherwise store the pictures' checkout times in the
# game.
#
# The moment is SOURCE_DATE_EPOCH when the environment gives it, else the
# last commit's time, else (a copy without git) the date of the newest
# changelog entry. It is fixed when the build is configured: every custom
# build step (the resource compiler among them) runs with it in its
# environment. dpkg-buildpackage sets SOURCE_DATE_EPOCH to the date of the
# newest entry in debian/changelog.
#
# Included from the top-level CMakeLists.txt before any target.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(tipsu_epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT tipsu_epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR
      "SOURCE_DATE_EPOCH is \"${tipsu_epoch}\": set it to the seconds since 1970-01-01 UTC as a whole "
      "number, or unset it to build with the last commit's time")
  endif()
  set(tipsu_epoch_from "SOURCE_DATE_EPOCH")
else()
  set(tipsu_epoch "")
  find_package(Git QUIET)
  if(GIT_EXECUTABLE)
    # Only the project's own repository: a copy of the source unpacked
    # inside some other repository must not take that one's commits.
    execute_process(
      COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE tipsu_git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE tipsu_git_result)
    if(tipsu_git_result EQUAL 0)
      file(REAL_PATH "${tipsu_git_top}" tipsu_git_top)
      file(REAL_PATH "${PROJECT_SOURCE_DIR}" tipsu_source_real)
    endif()
    if(tipsu_git_result EQUAL 0 AND tipsu_git_top STREQUAL tipsu_source_real)
      execute_process(
        COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE tipsu_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      # A new commit configures the build again, and takes its time.
      execute_process(
        COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE tipsu_git_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(EXISTS "${tipsu_git_log}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${tipsu_git_log}")
      endif()
      set(tipsu_epoch_from "the last commit")
    endif()
  endif()
  if(NOT tipsu_epoch MATCHES "^[0-9]+$")
    # The trailer line of the newest entry: " -- Name <mail>  Fri, 18 Dec 2026 12:00:00 +0000".
    file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog tipsu_trailers ENCODING UTF-8 REGEX "^ -- .*  [A-Z][a-z][a-z], ")
    set(tipsu_trailer "")
    if(tipsu_trailers)
      list(GET tipsu_trailers 0 tipsu_trailer)
    endif()
    string(REGEX REPLACE "^.*  ([A-Z][a-z][a-z], .*)$" "\\1" tipsu_changelog_date "${tipsu_trailer}")
    # date reads an empty string as today's midnight.
    if(tipsu_changelog_date MATCHES "^[A-Z][a-z][a-z], ")
      execute_process(
        COMMAND date -u -d "${tipsu_changelog_date}" +%s
        OUTPUT_VARIABLE tipsu_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT tipsu_epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "no git and no readable date in debian/changelog: set SOURCE_DATE_EPOCH")
    endif()
    set(tipsu_epoch_from "the changelog")
  endif()
endif()
set(TIPSU_SOURCE_DATE_EPOCH ${tipsu_epoch})
message(STATUS "Build time for reproducible output: ${TIPSU_SOURCE_DATE_EPOCH} (from ${tipsu_epoch_from})")

# Every custom build step of every folder runs with it: the resource
# compiler, and any generator a folder adds, reads the standard variable.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TIPSU_SOURCE_DATE_EPOCH}")

# Neither the source folder nor the build folder is named in the game: both
# are mapped to "." in its debug information, its file names (__FILE__) and
# the paths of the sources that moc, rcc and the artwork's baking write
# into the build folder. The build folder's map comes last, and GCC and
# Clang take the last map that fits, so a build folder inside the source is
# mapped as the build folder.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()
