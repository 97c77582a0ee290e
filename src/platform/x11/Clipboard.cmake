# The X11 clipboard: puts through QClipboard, reads other programs' copies on a thread and connection of
# its own (xcb with XFixes).
target_sources(corvane_platform_x11
    PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/X11Clipboard.cpp
        ${CMAKE_CURRENT_LIST_DIR}/X11SelectionMapping.cpp
        ${CMAKE_CURRENT_LIST_DIR}/X11SelectionReader.cpp)
target_link_libraries(corvane_platform_x11 PUBLIC X11::xcb X11::xcb_xfixes)
