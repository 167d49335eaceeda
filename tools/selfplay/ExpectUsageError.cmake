# Every bad command line must end with exit code 2 and a message, never a run.
set(bad_lines
  "--gmaes 10 --seed 1"
  "--games 10 --seed 1 extra"
  "--games 0 --seed 1"
  "--games -3 --seed 1"
  "--games ten --seed 1"
  "--games 10x --seed 1"
  "--games 10 --seed 4294967296"
  "--games 10 --seed"
  "--games 10"
  "--seed 1"
  "-games 10 --seed 1"
)
foreach(line IN LISTS bad_lines)
  separate_arguments(args UNIX_COMMAND "${line}")
  execute_process(COMMAND ${TOOL} ${args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 2)
    message(FATAL_ERROR "'${line}': exit code ${code}, wanted 2\n${out}${err}")
  endif()
  if(err STREQUAL "")
    message(FATAL_ERROR "'${line}': no error message")
  endif()
endforeach()
execute_process(COMMAND ${TOOL} --help RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "usage: tipsu-selfplay")
  message(FATAL_ERROR "--help: exit code ${code}\n${out}")
endif()
