# Sheet load, search over full sheets, and a clip holding a large picture.
add_executable(bench_clipstore ${CMAKE_CURRENT_LIST_DIR}/ClipStoreBench.cpp)
target_link_libraries(bench_clipstore PRIVATE corvane_foundation corvane_testsupport benchmark::benchmark)
