# The real program: a logon set clicked in the grid fills the Tk form from the logon window's keys.
corvane_test(test_logon_e2e
    LABEL e2e
    TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LogonE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_foundation)
target_compile_definitions(test_logon_e2e PRIVATE CORVANE_TK_FORM="${CMAKE_CURRENT_LIST_DIR}/tk_form.py")
add_dependencies(test_logon_e2e corvane)
