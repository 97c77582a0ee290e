# The clip files and the clip store.
target_sources(corvane_foundation PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipCaption.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipDataFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipPaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordAttachments.cpp)
