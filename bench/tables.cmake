# Loading and searching the record tables the scheduler works on.
add_executable(tables_bench ${CMAKE_CURRENT_LIST_DIR}/TablesBench.cpp)
target_link_libraries(tables_bench PRIVATE data benchmark::benchmark)
