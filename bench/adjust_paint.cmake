# Repainting the adjustment grid's 56 cells after a click, and the cell backgrounds alone.
add_executable(adjust_paint_bench ${CMAKE_CURRENT_LIST_DIR}/AdjustPaintBench.cpp)
target_link_libraries(adjust_paint_bench PRIVATE controls benchmark::benchmark)
