target_sources(corvane_capture PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardFormats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardWatcher.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardWatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipCapture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipRestore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExcludeList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlPicture.cpp)
target_link_libraries(corvane_capture PUBLIC corvane_picture)
