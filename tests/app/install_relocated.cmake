# SPDX-License-Identifier: MIT
# Installs the build into PREFIX, a prefix other than the configured one, and puts PROBE
# beside the installed executables. The build must be complete (cmake --build first).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install into ${PREFIX} failed; is the whole project built?")
endif()
file(COPY ${PROBE} DESTINATION ${PREFIX}/bin)
