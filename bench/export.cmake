# Writing the timetables of a large school to .xlsx: every class sheet on one worksheet, and a
# school-wide master timetable.
add_executable(export_bench ${CMAKE_CURRENT_LIST_DIR}/ExportBench.cpp)
target_link_libraries(export_bench PRIVATE printing benchmark::benchmark)
