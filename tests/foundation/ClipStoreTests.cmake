corvane_test(test_clipstore
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ClipDataFileTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ClipFilesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ClipStoreTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ClipSearchTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ClipHoldTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ClipKindTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ClipStoreWriteTest.cpp
    DEPENDS corvane_foundation corvane_platform_fake corvane_testdatafolder)
