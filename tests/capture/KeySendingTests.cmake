corvane_test(test_keysending
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ClipPasteTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/HotKeyHookTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/HotKeyTableTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KeySenderTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MacroTableTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PasteEngineTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WindowActivationTest.cpp
    DEPENDS corvane_capture corvane_platform_fake)
