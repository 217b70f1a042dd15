#!/usr/bin/env bash
# Sets up, builds the three builds and runs every test: each test program
# natively, with sanitizers and under wine, then every module in the runner on
# both platforms with the two traces compared. Ends with "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
bash scripts/build.sh || exit 1

passed=0
failed=0
log=build/test-logs
mkdir -p "$log"

count() {  # adds up the closing line of one test program's output
  local out="$1" rc="$2" name="$3"
  local line
  # Anywhere in a line: wine may leave a message of its own unended before it.
  line=$(grep -oE '[0-9]+ passed, [0-9]+ failed' "$out" | tail -n 1)
  if [ -z "$line" ]; then
    echo "  $name: no result line (exit $rc)"; tail -n 20 "$out"; failed=$((failed + 1)); return
  fi
  local p f
  p=$(echo "$line" | awk '{print $1}'); f=$(echo "$line" | awk '{print $3}')
  passed=$((passed + p)); failed=$((failed + f))
  if [ "$rc" -ne 0 ] && [ "$f" -eq 0 ]; then
    echo "  $name: exit $rc"; tail -n 20 "$out"; failed=$((failed + 1))
  fi
  [ "$f" -eq 0 ] || grep -E 'FAIL|failed:' "$out" | head -n 40
  echo "  $name: $line"
}

check() {  # one pass/fail check of the runner stage
  if [ "$1" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "  FAIL: $2"; fi
}

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for build in linux linux-asan windows; do
  echo "tests: $build"
  for prog in build/$build/tests_*; do
    [ -e "$prog" ] || continue
    name=$(basename "$prog" .exe)
    out="$log/$build-$name.txt"
    if [ "$build" = windows ]; then
      bash scripts/wine.sh "$prog" --modules build/windows >"$out" 2>&1; rc=$?
    else
      "$prog" --modules "build/$build" >"$out" 2>&1; rc=$?
    fi
    count "$out" "$rc" "$build/$name"
  done
done

echo "runner: every module, 1800 frames, Linux and Windows traces compared"
modules=$(cd build/linux && ls LEVEL*.so tests/TESTLEVEL.so 2>/dev/null | sed 's/\.so$//')
for m in $modules; do
  t="$log/trace-$(echo "$m" | tr / _)"
  build/linux/levelrun "build/linux/$m.so" --frames 1800 --seed 7 --trace "$t-linux.txt" >"$t-linux.out" 2>&1
  check $? "$m: levelrun (linux)"
  build/linux-asan/levelrun "build/linux-asan/$m.so" --frames 1800 --seed 7 >"$t-asan.out" 2>&1
  check $? "$m: levelrun (sanitizers)"
  bash scripts/wine.sh build/windows/levelrun.exe "build/windows/$m.dll" --frames 1800 --seed 7 \
    --trace "$t-windows.txt" >"$t-windows.out" 2>&1
  check $? "$m: levelrun (windows)"
  cmp -s "$t-linux.txt" "$t-windows.txt"
  check $? "$m: Linux and Windows traces differ"
done

echo
echo "total: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
