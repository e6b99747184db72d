# The golden digests: a whole run on each generated school, saved, and the stored timetable
# reduced to one digest, for the check that a change of the engine leaves every timetable as it
# was. Included from here and from the scheduling tests, so it defines the library only once.
include(${CMAKE_CURRENT_LIST_DIR}/school_generator.cmake)
if(NOT TARGET golden_digest)
  add_library(golden_digest STATIC ${CMAKE_CURRENT_LIST_DIR}/GoldenDigest.h
              ${CMAKE_CURRENT_LIST_DIR}/GoldenDigest.cpp)
  target_include_directories(golden_digest PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(golden_digest PUBLIC scheduling_engine school_generator Qt6::Core)
endif()
