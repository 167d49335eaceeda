# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# Each package is unpacked and packed again by dpkg-deb as Debian's own
# tools would have made it:
# - every directory 0755 and every file 0644, the game 0755, whatever the
#   umask of the build, and every time the build's time (SOURCE_DATE_EPOCH,
#   set by PackageTime.cmake), which dpkg-deb also writes into the ar and
#   tar headers, whose owners are root;
# - xz, Debian's compression, where CPack writes gzip;
# - Installed-Size counted as dpkg-gencontrol counts it: each file and link
#   in whole KiB rounded up, each directory 1;
# - md5sums written afresh: CMake 3.25 writes the -dbgsym package's with the
#   absolute paths of its own staging folder, so dpkg and lintian find none
#   of the files listed;
# - the debug symbols with their sections compressed, as Debian's dh_strip
#   leaves them, and the -dbgsym package's usr/share/doc/<package>-dbgsym
#   pointing at the main package's folder, as in Debian's own -dbgsym
#   packages, which depend on the main package at the same version.
cmake_policy(VERSION 3.25)
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no build time in SOURCE_DATE_EPOCH (PackageTime.cmake sets it)")
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.d?deb$")
    continue()
  endif()
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/finished-package")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)

  if(package MATCHES "-dbgsym_.*\\.ddeb$")
    file(GLOB_RECURSE debug_files "${tree}/usr/lib/debug/*")
    foreach(file IN LISTS debug_files)
      execute_process(COMMAND "${CPACK_TIPSU_OBJCOPY}" --compress-debug-sections "${file}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    file(MAKE_DIRECTORY "${tree}/usr/share/doc")
    file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${tree}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym" SYMBOLIC)
  endif()

  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
  list(SORT entries)
  set(sums "")
  set(kib 1)  # the package's root directory
  foreach(entry IN LISTS entries)
    set(path "${tree}/${entry}")
    if(entry MATCHES "^DEBIAN(/|$)")
      if(NOT IS_DIRECTORY "${path}")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      endif()
      continue()
    endif()
    if(IS_SYMLINK "${path}")
      file(READ_SYMLINK "${path}" target)
      string(LENGTH "${target}" size)
    elseif(IS_DIRECTORY "${path}")
      math(EXPR kib "${kib} + 1")
      continue()
    else()
      file(SIZE "${path}" size)
      file(MD5 "${path}" sum)
      string(APPEND sums "${sum}  ${entry}\n")
      if(entry MATCHES "^usr/games/")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                         WORLD_READ WORLD_EXECUTE)
      else()
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      endif()
    endif()
    math(EXPR kib "${kib} + (${size} + 1023) / 1024")
  endforeach()
  file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
  file(CHMOD "${tree}/DEBIAN/md5sums" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

  file(READ "${tree}/DEBIAN/control" control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
  file(WRITE "${tree}/DEBIAN/control" "${control}")

  # Directories last: CHMOD_RECURSE would touch the files as well.
  file(GLOB_RECURSE directories LIST_DIRECTORIES true "${tree}/*")
  foreach(path IN LISTS directories "${tree}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
      file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                       WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
  execute_process(COMMAND find "${tree}" -exec touch -h -d "@${epoch}" "{}" +
                  COMMAND_ERROR_IS_FATAL ANY)

  file(REMOVE "${package}")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
