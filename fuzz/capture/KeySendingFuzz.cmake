# The key-sequence parser and the Macros.dat reader, fed hostile input.
corvane_fuzzer(fuzz_keysequence
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/KeySequenceFuzz.cpp
    DEPENDS corvane_capture
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/keysequence)
corvane_fuzzer(fuzz_macrosdat
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MacrosDatFuzz.cpp
    DEPENDS corvane_capture
    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/macrosdat)
