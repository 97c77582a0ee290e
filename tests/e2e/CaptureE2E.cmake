corvane_test(test_e2e_capture
    LABEL e2e
    TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CaptureE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_foundation corvane_picture)
target_compile_definitions(test_e2e_capture PRIVATE CLIPBOARD_OWNER="$<TARGET_FILE:clipboard_owner>")
add_dependencies(test_e2e_capture corvane clipboard_owner)

corvane_test(test_e2e_activation
    LABEL e2e
    TIMEOUT 120
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ActivationE2ETest.cpp
    DEPENDS corvane_e2esupport)
target_compile_definitions(test_e2e_activation PRIVATE ACTIVATION_TARGET="${CMAKE_CURRENT_LIST_DIR}/tk_target.py")
add_dependencies(test_e2e_activation corvane)
