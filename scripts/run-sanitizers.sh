#!/usr/bin/env bash
# Builds the tests that need no display with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, own build folder) and runs them, then fuzzes
# the mesh and text readers with libFuzzer for a bounded time.
# Exits non-zero when any step fails. FUZZ_SECONDS sets the fuzzing time (at most 60).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
own_build_dir build-sanitize
fuzz_seconds=${FUZZ_SECONDS:-45}
if [ "$fuzz_seconds" -gt 60 ]; then fuzz_seconds=60; fi

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

declare -a results=()
failed=0
step() {  # step <name> <command...>
  local name=$1
  shift
  echo "== $name"
  if "$@"; then
    results+=("PASS  $name")
  else
    results+=("FAIL  $name")
    failed=1
  fi
}

build_all() {
  CC=clang CXX=clang++ configure_build -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize -O1" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DDEMO_FUZZ=ON -DDEMO_BENCH=OFF gl_free_tests readers_fuzz
}

run_tests() {
  ctest --test-dir "$build" -L gl-free --output-on-failure
}

fuzz() {
  local corpus="$build/fuzz-corpus" log="$build/fuzz.log"
  mkdir -p "$corpus"
  # Inputs stay below the text reader's limit of 10000 characters. The full log
  # stays in the build folder; a failure shows its end here.
  if "$build/tests/fuzz/readers_fuzz" -max_total_time="$fuzz_seconds" -max_len=9999 -timeout=10 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$build/" \
    "$corpus" "$root/tests/fuzz/seeds" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log"
  else
    tail -n 60 "$log"
    return 1
  fi
}

step "build (clang, ASan + UBSan, libFuzzer)" build_all
if [ $failed -eq 0 ]; then
  step "tests without GL under ASan + UBSan" run_tests
  step "fuzz LoadMesh and ReadTextFile (${fuzz_seconds} s)" fuzz
fi

echo "== sanitizer summary"
printf '%s\n' "${results[@]}"
exit $failed
