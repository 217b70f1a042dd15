#!/usr/bin/env bash
# Sets up, builds both platforms and runs one level module in the stand-in host.
#   scripts/run-level.sh [MODULE] [--wine] [levelrun options]
# MODULE is a name such as LEVEL00 (default: the first level built) or a path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh linux windows >/dev/null

module=""
use_wine=0
args=()
for a in "$@"; do
  case "$a" in
    --wine) use_wine=1 ;;
    -*|[0-9]*) args+=("$a") ;;
    *) if [ -z "$module" ]; then module="$a"; else args+=("$a"); fi ;;
  esac
done
if [ -z "$module" ]; then
  module=$(ls build/linux/LEVEL*.so 2>/dev/null | head -n 1 | xargs -r basename | sed 's/\.so$//')
  [ -n "$module" ] || module="tests/TESTLEVEL"
fi
if [ $use_wine -eq 1 ]; then
  path="$module"; [ -f "$path" ] || path="build/windows/$module.dll"
  exec bash scripts/wine.sh build/windows/levelrun.exe "$path" "${args[@]}"
fi
path="$module"; [ -f "$path" ] || path="build/linux/$module.so"
exec build/linux/levelrun "$path" "${args[@]}"
