corvane_test(test_e2e_editor
    LABEL e2e
    TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_foundation)
add_dependencies(test_e2e_editor corvane)
