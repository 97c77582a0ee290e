corvane_test(test_e2e_preview
    LABEL e2e
    TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PreviewE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_foundation)
target_compile_definitions(test_e2e_preview PRIVATE PREVIEW_TARGET="${CMAKE_CURRENT_LIST_DIR}/tk_target.py")
add_dependencies(test_e2e_preview corvane)
