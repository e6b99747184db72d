# Opening the substitution register on a large school.
add_executable(daike_bench ${CMAKE_CURRENT_LIST_DIR}/DaikeBench.cpp)
target_link_libraries(daike_bench PRIVATE substitute_model benchmark::benchmark)
