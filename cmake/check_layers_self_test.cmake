# The layers check over a small tree of its own: it passes a downward include and one within a
# room, and fails an upward and a sideways one, naming each file and line.
#   cmake -DWORK_DIR=<an empty scratch directory> -P cmake/check_layers_self_test.cmake
if(NOT WORK_DIR)
  message(FATAL_ERROR "usage: cmake -DWORK_DIR=<scratch directory> -P check_layers_self_test.cmake")
endif()
set(check ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
file(REMOVE_RECURSE ${WORK_DIR})

function(check_tree expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${check}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree it should fail:\n${out}")
  elseif(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check failed a sound tree:\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK_DIR}/src/history/hit_count.cpp
     "#include \"history/hit_count.h\"\n\n#include \"files/file_steps.h\"\n")
file(WRITE ${WORK_DIR}/src/main.cpp "#include \"main_menu/start_up.h\"\n")
check_tree(FALSE)

file(APPEND ${WORK_DIR}/src/history/hit_count.cpp "#include \"screen_kit/prompts.h\"\n")
file(WRITE ${WORK_DIR}/src/upkeep/testing/fixture.h
     "#pragma once\n// a comment\n#  include \"statistics/chi_square.h\"\n")
check_tree(TRUE)
foreach(expected "src/history/hit_count.cpp:4: #include \"screen_kit/prompts.h\" goes up"
                 "src/upkeep/testing/fixture.h:3: #  include \"statistics/chi_square.h\" goes sideways")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report\n  ${expected}\nbut said:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
