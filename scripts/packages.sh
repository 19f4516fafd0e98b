# shellcheck shell=bash disable=SC2034
# The Debian 12 packages that the project needs, and how they get installed.

RUN_PACKAGES=(
  g++ cmake ninja-build ccache mold pkgconf
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql
  libxcb1-dev libxlsxwriter-dev libminizip-dev zlib1g-dev tango-icon-theme fonts-dejavu-core
)
BENCH_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libgmock-dev)
TEST_PACKAGES=(
  "${BENCH_PACKAGES[@]}"
  postgresql sqlite3 socat unzip poppler-utils xvfb xauth xdotool clang-format
)
# Debian's default, version 14, cannot parse the standard library's range views.
CLANG_TIDY=clang-tidy-22
TIDY_PACKAGES=("${BENCH_PACKAGES[@]}" git "$CLANG_TIDY")

is_installed() {
  [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$1" 2>/dev/null) == installed* ]]
}

apt_get() {
  local as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300 "$@" </dev/null >&2
}

# install_missing PACKAGE...
install_missing() {
  local package missing=()
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing ${missing[*]}" >&2
  # One unreachable source must not stop an installation that the others can serve.
  apt_get update || true
  apt_get install --yes --no-install-recommends "${missing[@]}"
}
