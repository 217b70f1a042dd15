#!/usr/bin/env bash
# Builds the given presets (default: linux, linux-asan, windows).
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(linux linux-asan windows)
for preset in "${presets[@]}"; do
  echo "build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
ln -sf build/cmake-linux/compile_commands.json compile_commands.json
