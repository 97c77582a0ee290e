# A deciphered clip on the clipboard when the program ends, read by xclip and by a clipboard manager stand-in.
corvane_test(test_e2e_secret_at_exit
    LABEL e2e
    TIMEOUT 240
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SecretAtExitE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_foundation corvane_safety)
target_compile_definitions(test_e2e_secret_at_exit PRIVATE CLIPBOARD_OWNER="$<TARGET_FILE:clipboard_owner>")
add_dependencies(test_e2e_secret_at_exit corvane clipboard_owner)
