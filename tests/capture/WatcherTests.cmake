corvane_test(test_capture
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClipCaptureTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ClipRestoreTest.cpp
    DEPENDS corvane_capture corvane_platform_fake)
