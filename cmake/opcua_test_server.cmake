# The OPC UA server of the tests and the benchmark: node-opcua, pinned by the committed
# lockfile, installed with `npm ci` into the build folder (never into the sources). Defines the
# target opcua_test_server and QUILLON_OPCUA_SERVER_DIR, the folder that holds server.js.
set(QUILLON_OPCUA_SERVER_SRC ${CMAKE_SOURCE_DIR}/tests/opcua/server)
set(QUILLON_OPCUA_SERVER_DIR ${CMAKE_BINARY_DIR}/opcua-server)
if(TARGET opcua_test_server)
    return()
endif()
set(files package.json package-lock.json server.js reference_client.js)
set(copied)
foreach(f ${files})
    add_custom_command(OUTPUT ${QUILLON_OPCUA_SERVER_DIR}/${f}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUILLON_OPCUA_SERVER_SRC}/${f} ${QUILLON_OPCUA_SERVER_DIR}/${f}
        DEPENDS ${QUILLON_OPCUA_SERVER_SRC}/${f})
    list(APPEND copied ${QUILLON_OPCUA_SERVER_DIR}/${f})
endforeach()
find_program(QUILLON_NPM npm)
if(QUILLON_NPM)
    set(stamp ${QUILLON_OPCUA_SERVER_DIR}/node_modules/.package-lock.json)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${QUILLON_NPM} ci --no-audit --no-fund --loglevel=error
        WORKING_DIRECTORY ${QUILLON_OPCUA_SERVER_DIR}
        DEPENDS ${QUILLON_OPCUA_SERVER_DIR}/package.json ${QUILLON_OPCUA_SERVER_DIR}/package-lock.json
        COMMENT "Installing node-opcua for the OPC UA tests (npm ci)")
    list(APPEND copied ${stamp})
else()
    message(WARNING "npm not found: the OPC UA tests and benchmark cannot start their server (install nodejs and npm)")
endif()
add_custom_target(opcua_test_server DEPENDS ${copied})
