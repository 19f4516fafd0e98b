# shellcheck shell=bash

# build ROOT PRESET [OPTION...]
# Brings ROOT/build/PRESET up to date; the options go to "cmake --build". Writes to stderr only: what the compiler says,
# and which step failed. The steps' progress is not shown, and so neither is the check, before every build, of the
# folders that the build's globs read, which lets a new source file join the build by itself.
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
    # The build files alone, as scripts/tidy asks for them, take seconds.
    [[ $* == "--target build.ninja" ]] || echo "Building the $preset preset; the first time takes a few minutes." >&2
    cmake --preset "$preset" --no-warn-unused-cli >/dev/null || exit
  fi
  # When a CMakeLists.txt has changed, the build runs CMake again, which closes with the last three lines.
  cmake --build --preset "$preset" "$@" -- --quiet </dev/null | sed --unbuffered --regexp-extended \
    '/^(ninja: no work to do|-- Configuring done|-- Generating done|-- Build files have been written)/d' >&2
)
