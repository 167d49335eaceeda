# Read by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE): the
# packages carry the moment the build was configured with
# (Reproducible.cmake), in the environment of everything cpack runs, so that
# their file times and archive headers are the same in every build of the
# same source.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR
    "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\": set it to the seconds since 1970-01-01 UTC as a whole "
    "number, or unset it; the packages take the build's time, ${CPACK_TIPSU_SOURCE_DATE_EPOCH}")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL CPACK_TIPSU_SOURCE_DATE_EPOCH)
  message(WARNING
    "SOURCE_DATE_EPOCH is $ENV{SOURCE_DATE_EPOCH}, but the build was configured with "
    "${CPACK_TIPSU_SOURCE_DATE_EPOCH}; the packages take the build's time (configure again to change it)")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TIPSU_SOURCE_DATE_EPOCH}")
