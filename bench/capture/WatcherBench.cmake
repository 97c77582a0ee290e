add_executable(bench_capture ${CMAKE_CURRENT_LIST_DIR}/CaptureBench.cpp)
target_link_libraries(bench_capture PRIVATE corvane_capture corvane_platform_x11 corvane_picture corvane_foundation
                                            corvane_benchsupport
                                            benchmark::benchmark Qt6::Widgets)
target_compile_definitions(bench_capture PRIVATE CORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                                 CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 CLIPBOARD_OWNER="$<TARGET_FILE:clipboard_owner>")
add_dependencies(bench_capture corvane clipboard_owner)
