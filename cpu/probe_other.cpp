// Any other processor: no instruction set that a row of ours needs.
#include "cpu/cpu.h"

CpuFeatures ThisCpu() {
    return 0;
}
