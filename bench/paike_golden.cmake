# Writes or checks the golden digests of the generated schools (see GoldenDigest.h).
add_executable(paike_golden ${CMAKE_CURRENT_LIST_DIR}/PaikeGolden.cpp)
target_link_libraries(paike_golden PRIVATE golden_digest)
