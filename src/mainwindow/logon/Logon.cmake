# The logon set window and the Log On window.
target_sources(corvane_mainwindow PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LogonController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogonListWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogonSetWindow.cpp)
target_link_libraries(corvane_mainwindow PUBLIC corvane_logon)
