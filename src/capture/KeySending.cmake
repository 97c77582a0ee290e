# Key sequences, the paste engine, hot keys and macro clips.
target_sources(corvane_capture
    PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/ClipPaste.cpp
        ${CMAKE_CURRENT_LIST_DIR}/HotKeyClipTable.cpp
        ${CMAKE_CURRENT_LIST_DIR}/HotKeyHook.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KeyNameTable.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KeySender.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KeySequence.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MacroTable.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PasteEngine.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TextCase.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TypedBuffer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WindowActivation.cpp)
