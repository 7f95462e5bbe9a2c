# Shell helpers of the black-box benchmarks, sourced by their scripts.

# Stops with a hint when one of the named tools is missing.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "needs $tool (scripts/install-deps.sh)" >&2; exit 1; }
  done
}

# Builds the program Release in build folder $1 when it is not there.
ensure_program() {
  if [ ! -x "$1/bin/pictrova" ]; then
    cmake -S "$ROOT" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTROVA_TESTS=OFF >/dev/null
    cmake --build "$1" --target pictrova
  fi
}
