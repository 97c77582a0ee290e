# The special function buttons: what a clip offers and what the buttons do.
target_sources(corvane_capture
    PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/SpecialActions.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SpecialButtons.cpp)
