target_sources(corvane_platform_x11 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X11Clipboard.cpp)
