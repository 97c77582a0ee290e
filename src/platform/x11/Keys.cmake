# Synthetic keys (XTest), hot-key grabs (xcb) and the typing observer (RECORD, which libXtst provides).
target_sources(corvane_platform_x11
    PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/X11BoundKeycodes.cpp
        ${CMAKE_CURRENT_LIST_DIR}/X11GlobalKeys.cpp
        ${CMAKE_CURRENT_LIST_DIR}/X11KeySymbols.cpp
        ${CMAKE_CURRENT_LIST_DIR}/X11Keyboard.cpp)
target_link_libraries(corvane_platform_x11 PUBLIC X11::Xtst X11::xcb X11::xkbcommon)
