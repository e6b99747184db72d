# A whole scheduling run on a course file, without any window: one line of figures.
add_executable(paike_bench ${CMAKE_CURRENT_LIST_DIR}/PaikeBench.cpp)
target_link_libraries(paike_bench PRIVATE scheduling_engine school_generator)
