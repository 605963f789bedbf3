#pragma once
// Complete movies built in memory with the program's own tag classes, covering every tag
// kind the model writes or keeps: the inputs of the round-trip and reader-hardening tests.
#include <cstdint>
#include <string>
#include <vector>

namespace quillora::test {

struct RepresentativeMovie {
  std::string name;
  std::vector<uint8_t> bytes;  // a plain ("FWS") movie
};

std::vector<RepresentativeMovie> representativeMovies();

}  // namespace quillora::test
