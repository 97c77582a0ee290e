corvane_test(test_e2e_tray
    LABEL e2e
    TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrayE2ETest.cpp
    DEPENDS corvane_e2esupport)
target_compile_definitions(test_e2e_tray PRIVATE TRAY_OTHER_PROGRAM="${CMAKE_CURRENT_LIST_DIR}/tk_target.py")
add_dependencies(test_e2e_tray corvane)
