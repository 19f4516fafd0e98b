# shellcheck shell=bash disable=SC2034
# The Debian 12 packages that the project needs, and how they get installed.

RUN_PACKAGES=(
  g++ cmake ninja-build ccache mold pkgconf
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqt6sql6-sqlite libpq-dev
  libxcb1-dev libxlsxwriter-dev libminizip-dev zlib1g-dev tango-icon-theme fonts-dejavu-core
)
# The package's dependencies come from dpkg-shlibdeps, and its ELF files are told apart by the program "file".
PACKAGE_PACKAGES=("${RUN_PACKAGES[@]}" dpkg-dev file)
# scripts/check-package's: Debian's own checker of packages.
CHECK_PACKAGES=(lintian)
BENCH_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libgmock-dev xvfb)
TEST_PACKAGES=(
  "${BENCH_PACKAGES[@]}"
  postgresql sqlite3 socat unzip poppler-utils libreoffice-writer-nogui xauth xdotool clang-format
)
# Debian's default, version 14, cannot parse the standard library's range views. Version 22 comes from the
# bookworm-security suite.
CLANG_TIDY=clang-tidy-22
TIDY_PACKAGES=("${BENCH_PACKAGES[@]}" git "$CLANG_TIDY")

is_installed() {
  [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$1" 2>/dev/null) == installed* ]]
}

# What apt-get and dpkg say is shown only when they fail.
apt_get() {
  local as_root=() log status=0
  ((EUID == 0)) || as_root=(sudo)
  log=$(mktemp)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300 "$@" </dev/null \
    >"$log" 2>&1 || status=$?
  ((status == 0)) || cat "$log" >&2
  rm -f "$log"
  return "$status"
}

# Names the suite that a package needs when no source offers it.
explain_unavailable() {
  local package
  for package in "$@"; do
    [[ $(apt-cache policy "$package" 2>/dev/null) == *"Candidate: (none)"* || -z $(apt-cache policy "$package") ]] ||
      continue
    if [[ $package == "$CLANG_TIDY" ]]; then
      echo "$package comes from Debian's bookworm-security suite, which the package sources lack: add that suite" \
        "beside bookworm's own in /etc/apt/sources.list.d, run apt-get update, and try again." >&2
    else
      echo "No package source offers $package." >&2
    fi
  done
}

# install_missing PACKAGE...
install_missing() {
  local package missing=()
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  if ((EUID != 0)) && ! command -v sudo >/dev/null; then
    echo "${missing[*]} must be installed, which takes root, and there is no sudo here. As root:" \
      "apt-get install --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${missing[*]}" >&2
  # One unreachable source must not stop an installation that the others can serve.
  apt_get update || true
  apt_get install --yes --no-install-recommends "${missing[@]}" || {
    explain_unavailable "${missing[@]}"
    return 1
  }
}
