// The libFuzzer entry point, built once per target with CRONEHOUSE_FUZZ_TARGET
// naming the function of fuzz_inputs.h. (A .cc file: the folder's .cpp files
// make up the corpus replay test, which has a main of its own.)
#include <cstddef>
#include <cstdint>

#include "fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CRONEHOUSE_FUZZ_TARGET(data, size);
  return 0;
}
