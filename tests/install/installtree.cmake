# Installs the build into a throwaway root, as a package would be unpacked:
#   cmake -DBUILD_DIR=<build> -DROOT=<root> -P installtree.cmake
# The build's own install manifest (of a real install) is kept; this one goes into the root.
file(REMOVE_RECURSE "${ROOT}")
set(manifest "${BUILD_DIR}/install_manifest.txt")
if(EXISTS "${manifest}")
    file(RENAME "${manifest}" "${manifest}.kept")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install
                        ${BUILD_DIR}
                RESULT_VARIABLE status)
if(EXISTS "${manifest}")
    file(RENAME "${manifest}" "${ROOT}/install_manifest.txt")
endif()
if(EXISTS "${manifest}.kept")
    file(RENAME "${manifest}.kept" "${manifest}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
