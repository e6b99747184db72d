# Reading workbooks built to cost much, and a register template framed far below its data: time
# and peak memory of each.
add_executable(sheet_bench ${CMAKE_CURRENT_LIST_DIR}/SheetBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/platform/HostileSheets.cpp ${PROJECT_SOURCE_DIR}/tests/platform/StoredZip.cpp
  ${PROJECT_SOURCE_DIR}/tests/platform/LegacyXlsBuilder.cpp ${PROJECT_SOURCE_DIR}/tests/platform/KeptStoreSheets.cpp
  ${PROJECT_SOURCE_DIR}/tests/platform/FormattedSheets.cpp)
target_include_directories(sheet_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform)
target_link_libraries(sheet_bench PRIVATE platform_gui ZLIB::ZLIB)
