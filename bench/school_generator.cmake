# The generated schools of the benchmarks and of the whole-run tests. Included from here and from
# the scheduling tests, so it defines the library only once.
if(NOT TARGET school_generator)
  add_library(school_generator STATIC ${CMAKE_CURRENT_LIST_DIR}/SchoolGenerator.h
              ${CMAKE_CURRENT_LIST_DIR}/SchoolGenerator.cpp)
  target_include_directories(school_generator PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(school_generator PUBLIC data platform Qt6::Core)
endif()
