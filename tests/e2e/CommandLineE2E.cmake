# The command line against the real program on a private Xvfb display: each command, checked against the
# data folder, the clipboard (xclip) and a Tk entry as the working program.
corvane_test(test_e2e_commandline
    LABEL e2e
    TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CommandLineE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_foundation corvane_safety)
target_compile_definitions(test_e2e_commandline PRIVATE CLI_TARGET="${CMAKE_CURRENT_LIST_DIR}/tk_target.py")
add_dependencies(test_e2e_commandline corvane)
