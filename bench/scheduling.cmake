# The scheduler on a generated large school: a whole run, and the per-slot checks the placement
# phases repeat for every candidate slot.
add_executable(scheduling_bench ${CMAKE_CURRENT_LIST_DIR}/SchedulingBench.cpp)
target_link_libraries(scheduling_bench PRIVATE scheduling_engine benchmark::benchmark)
