# Typing speed of the key sender and hot-key latency on a real X server. Run on a display of its own:
#   scripts/with-xvfb build/bench/capture/bench_keysending
add_executable(bench_keysending ${CMAKE_CURRENT_LIST_DIR}/KeySendingBench.cpp)
target_link_libraries(bench_keysending PRIVATE corvane_capture corvane_platform_x11 benchmark::benchmark X11::Xtst)
