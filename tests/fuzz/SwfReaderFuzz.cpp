// libFuzzer target over the SWF reader: every way the program reads a movie (see
// SwfReaderFuzzEntry.h). Seeds: tests/fuzz/swf-corpus.
#include <cstddef>
#include <cstdint>

#include "SwfReaderFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillora::fuzz::readSwfEveryWay(data, size);
  return 0;
}
