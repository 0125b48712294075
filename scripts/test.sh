#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build
# with warnings as errors (gcc), once under AddressSanitizer and
# UndefinedBehaviorSanitizer built with clang, so both compilers keep the build
# warning-free; between them the play build is made with warnings as errors.
# Last, what draws on several threads runs under ThreadSanitizer.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$root"
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_WERROR=ON >/dev/null
quiet_build "$root/build/test" all
ctest --test-dir build/test -j"$jobs" --output-on-failure

# the play build (Release) with the same warnings as errors: some show only when optimised
cmake -S . -B build/release-check -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF -DDRESSUP_WERROR=ON >/dev/null
quiet_build "$root/build/release-check" dressup dressup-scenario

# a folder of its own: a build folder keeps the compiler it was first made with
cmake -S . -B build/asan-clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DDRESSUP_WERROR=ON \
  -DDRESSUP_SANITIZE=ON >/dev/null
quiet_build "$root/build/asan-clang" all
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan-clang -j"$jobs" --output-on-failure

# ThreadSanitizer (gcc's): the programs that draw on several threads, built
# alone, and their tests: the drawing, cache, art and store tests and the
# scenario files that draw. tests/tsan.supp names the libraries built without it.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_WERROR=ON -DDRESSUP_SANITIZE_THREAD=ON -DDRESSUP_BENCH=OFF >/dev/null
quiet_build "$root/build/tsan" threaded_tests dressup-scenario
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build/tsan -j"$jobs" --output-on-failure -L '^(threaded_tests|draws)$'
