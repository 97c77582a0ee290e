corvane_test(test_specialbuttons
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpecialButtonsTest.cpp
    DEPENDS corvane_capture corvane_platform_fake corvane_platform_x11)
