corvane_test(test_e2e_planner
    LABEL e2e
    TIMEOUT 180
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlannerE2ETest.cpp
    DEPENDS corvane_e2esupport corvane_planner Qt6::Gui)
add_dependencies(test_e2e_planner corvane)
