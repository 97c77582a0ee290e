# X11 tests of the key backends against a real Tk entry, each on the private display its main brings up.
corvane_test(test_keys_x11
    LABEL x11
    TIMEOUT 120
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/KeyboardState.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KeysTarget.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KeysX11Test.cpp
    DEPENDS corvane_capture corvane_platform_x11 corvane_platform_fake)
target_compile_definitions(test_keys_x11 PRIVATE CORVANE_KEYS_TARGET="${CMAKE_CURRENT_LIST_DIR}/tk_target.py")

# A process that dies while a spare keycode is bound.
add_executable(keys_crash ${CMAKE_CURRENT_LIST_DIR}/tools/KeysCrash.cpp)
target_link_libraries(keys_crash PRIVATE corvane_platform_x11)
add_dependencies(test_keys_x11 keys_crash)
target_compile_definitions(test_keys_x11 PRIVATE CORVANE_KEYS_CRASH="$<TARGET_FILE:keys_crash>")
