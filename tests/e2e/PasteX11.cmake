# The paste path on the real X11 clipboard, keyboard and windows, into a Tk entry, on the private display
# its main brings up.
corvane_test(test_paste_x11
    LABEL x11
    TIMEOUT 120
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/KeysTarget.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PasteX11Test.cpp
    DEPENDS corvane_capture corvane_platform_x11 corvane_platform_fake)
target_compile_definitions(test_paste_x11 PRIVATE CORVANE_KEYS_TARGET="${CMAKE_CURRENT_LIST_DIR}/tk_target.py")
