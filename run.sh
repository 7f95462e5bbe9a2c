#!/usr/bin/env bash
# Installs what is missing, builds Release into build/, lays data/ out beside
# the binaries (portable layout) and starts pictrova with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTROVA_TESTS=OFF
cmake --build build -j "$(nproc)"
# Copy data files that are new or newer, keeping the settings and texts the
# program has written since.
cp -ru data/. build/bin/
exec build/bin/pictrova "$@"
