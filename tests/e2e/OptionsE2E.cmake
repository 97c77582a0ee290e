corvane_test(test_e2e_options
    LABEL e2e
    TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OptionsE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_foundation)
add_dependencies(test_e2e_options corvane)
