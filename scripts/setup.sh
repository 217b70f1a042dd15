#!/usr/bin/env bash
# Installs what the builds need on a fresh Debian machine: the i386
# architecture, g++ multilib, mingw-w64 for i686, wine with its 32-bit part,
# cmake and ninja. Does nothing when all of it is there.
set -euo pipefail

packages=(g++-multilib g++-mingw-w64-i686 wine wine32:i386 cmake ninja-build)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
