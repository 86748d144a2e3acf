#!/usr/bin/env bash
# `make play` builds the program and its content alone: what it asks the build for must not
# bring in a test or a benchmark.
set -euo pipefail
root="$1"
build="$2"
if [ ! -f "$build/build.ninja" ]; then
    echo "not a Ninja build: skipped"
    exit 77
fi
line=$(make -s -C "$root" -n play BUILD_DIR="$build" | grep -E '^cmake --build' || true)
if [ -z "$line" ]; then
    echo "make play does not build through cmake --build"
    exit 1
fi
if [[ "$line" != *"--target "* ]]; then
    echo "make play builds every target: $line"
    exit 1
fi
targets=${line##*--target }
extra=$(ninja -C "$build" -t inputs $targets | grep -E '(_tests|_bench|gtest|benchmark)' || true)
if [ -n "$extra" ]; then
    echo "make play ($targets) builds tests or benchmarks:"
    echo "$extra" | head -20
    exit 1
fi
echo "make play builds $targets alone"
