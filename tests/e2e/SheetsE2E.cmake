# The sheets window in the real program, driven by keys.
corvane_test(test_e2e_sheets
    LABEL e2e
    TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SheetsE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_foundation)
add_dependencies(test_e2e_sheets corvane)
