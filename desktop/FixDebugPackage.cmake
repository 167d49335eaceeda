# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# CMake 3.25 writes the -dbgsym package's md5sums with the absolute paths of
# its own staging folder, so dpkg and lintian find none of the files listed;
# and the package has no licence or changelog of its own. Debian's own
# -dbgsym packages point usr/share/doc/<package>-dbgsym at the main
# package's folder, which they depend on at the same version. This unpacks
# the debug package, writes its md5sums afresh, adds that link and packs it
# again, owned by root, its debug files readable by all and executable by
# none.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "-dbgsym_.*\\.ddeb$")
    continue()
  endif()
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/fixed-dbgsym")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)

  file(GLOB_RECURSE files RELATIVE "${tree}" "${tree}/usr/*")
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    file(MD5 "${tree}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")

  file(MAKE_DIRECTORY "${tree}/usr/share/doc")
  file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${tree}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym" SYMBOLIC)
  # Debug files are data, read by gdb, never run.
  list(TRANSFORM files PREPEND "${tree}/")
  file(CHMOD ${files} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
