# Opening the substitution register on a large school, and importing a year's register through
# the window.
add_executable(daike_bench ${CMAKE_CURRENT_LIST_DIR}/DaikeBench.cpp)
target_link_libraries(daike_bench PRIVATE substitute substitute_model shell_low benchmark::benchmark)
