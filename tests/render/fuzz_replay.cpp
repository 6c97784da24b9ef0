// Runs a fuzz target over the inputs named on the command line, once each, as libFuzzer
// would: the seed corpus becomes a regression test of every build, not only the fuzz build.
// A target reports a fault by aborting; this returns non-zero when an input cannot be read.
#include <stdint.h>
#include <stdio.h>

#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        std::ifstream file(argv[k], std::ios::binary);
        if (!file) {
            fprintf(stderr, "cannot read %s\n", argv[k]);
            return 1;
        }
        const std::vector<uint8_t> input((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    printf("%d inputs passed\n", argc - 1);
    return 0;
}
