# Printing all classes of the large generated school from the print window.
add_executable(print_bench ${CMAKE_CURRENT_LIST_DIR}/PrintBench.cpp)
target_link_libraries(print_bench PRIVATE printing scheduling_engine school_generator benchmark::benchmark Qt6::Test)
