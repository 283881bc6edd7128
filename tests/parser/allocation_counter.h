#pragma once
// The number of allocations made through operator new so far in this test
// program (allocation_counter.cpp replaces the global operator new).
long AllocationCount();
