# shellcheck shell=bash

# build ROOT PRESET [OPTION...]
# Brings ROOT/build/PRESET up to date; the options go to "cmake --build". Writes to stderr only.
build() (
  set -o pipefail
  cd "$1" || exit
  local preset=$2
  shift 2

  # Two commands started at once take turns.
  mkdir -p "build/$preset"
  exec 9>"build/$preset/.lock"
  flock 9

  if [[ ! build/$preset/build.ninja -nt CMakePresets.json ]]; then
    echo "Building the $preset preset; the first time takes a few minutes." >&2
    cmake --preset "$preset" --log-level=WARNING >/dev/null || exit
  fi
  cmake --build --preset "$preset" "$@" </dev/null | sed --unbuffered '/^ninja: no work to do/d' >&2
)
