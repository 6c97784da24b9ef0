#!/usr/bin/env bash
# The processor's model in one line, "cpu: MODEL", printed first by the benchmarks: their
# figures mean little without it.
model=$(grep -m1 '^model name' /proc/cpuinfo 2>/dev/null | cut -d: -f2- | sed 's/^ *//')
echo "cpu: ${model:-$(uname -m), model unknown}"
