corvane_test(test_capture
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClipCaptureTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ClipRestoreTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ClipboardWatcherTest.cpp
    DEPENDS corvane_capture corvane_platform_fake)

corvane_test(test_capture_x11
    LABEL x11
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RestoreX11Test.cpp
    DEPENDS corvane_capture corvane_platform_x11)
