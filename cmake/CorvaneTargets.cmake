# Helpers shared by every folder's CMakeLists.

# corvane_library(<name> SOURCES ... DEPENDS ...): one subsystem library, includes written from src/.
function(corvane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# corvane_test(<name> LABEL <label> SOURCES ... DEPENDS ...): one GoogleTest executable, one CTest entry
# per test case. Tests find their data through CORVANE_TEST_DATA.
function(corvane_test name)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    # X11 tests run on a private Xvfb display that their main brings up.
    set(main corvane_testmain)
    if(ARG_LABEL STREQUAL "x11")
        set(main corvane_x11testmain)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} corvane_testsupport ${main} GTest::gmock GTest::gtest)
    target_compile_definitions(${name} PRIVATE CORVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                               CORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
    set(environment QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 ${CORVANE_TEST_ENVIRONMENT})
    gtest_discover_tests(${name}
        PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
                   ENVIRONMENT "${environment}"
        DISCOVERY_TIMEOUT 60)
endfunction()

# corvane_fuzzer(<name> SOURCES ... DEPENDS ... CORPUS <dir>): a libFuzzer target plus a short bounded
# CTest run over its seed corpus.
function(corvane_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                sh -c "mkdir -p '${work}' && exec '$<TARGET_FILE:${name}>' -max_total_time=30 -rss_limit_mb=2048 -timeout=10 '${work}' '${ARG_CORPUS}'")
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
