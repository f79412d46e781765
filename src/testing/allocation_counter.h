#pragma once
// Counts the program's allocations between a start and a stop, for tests and
// benchmarks that must show a path allocates nothing. Calling these links in
// a replacement of the global operator new (malloc underneath) that counts
// while counting is on; every thread's allocations are counted.
namespace platform {

void StartCountingAllocations();  // resets the count to 0
long StopCountingAllocations();   // the count since the start

}  // namespace platform
