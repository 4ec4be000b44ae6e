# Uninstalls the throwaway root's install and checks that nothing of it is left: no file, and
# no folder of the program's own (shared folders such as share/applications may stay).
#   cmake -DROOT=<root> -DUNINSTALL=<packaging/uninstall.cmake> -P uninstalltree.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT}
                        ${CMAKE_COMMAND} -DMANIFEST=${ROOT}/install_manifest.txt -P ${UNINSTALL}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "uninstalling failed")
endif()
file(GLOB_RECURSE found LIST_DIRECTORIES true "${ROOT}/*")
set(left)
foreach(path IN LISTS found)
    get_filename_component(name "${path}" NAME)
    if(NOT path STREQUAL "${ROOT}/install_manifest.txt"
       AND (NOT IS_DIRECTORY "${path}" OR name STREQUAL "tovani"))
        list(APPEND left "${path}")
    endif()
endforeach()
if(left)
    message(FATAL_ERROR "Left behind: ${left}")
endif()
