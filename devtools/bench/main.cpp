#include "devtools/bench/bench.h"

int main(int argc, char** argv) { return RunBenchmarks({argv + 1, argv + argc}) ? 0 : 1; }
