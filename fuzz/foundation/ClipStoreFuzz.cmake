# The readers of clip files, fed hostile bytes.
corvane_fuzzer(fuzz_clipdata
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClipDataFuzz.cpp
    DEPENDS corvane_foundation
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/clipdata)
corvane_fuzzer(fuzz_previewtrailer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PreviewTrailerFuzz.cpp
    DEPENDS corvane_foundation
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/previewtrailer)
corvane_fuzzer(fuzz_wordattachments
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/WordAttachmentsFuzz.cpp
    DEPENDS corvane_foundation
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/wordattachments)
