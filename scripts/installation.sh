# shellcheck shell=bash
# How ./install puts a build under a prefix and takes it away again. Everything runs as the user. Only the copy into
# the prefix, or the removal from it, goes through sudo, and only when the user may not write there; so nothing in the
# checkout comes to belong to root.

# Lists what an installation put under its prefix: its files, then the folders that it created, deepest first and
# with a closing slash. The list is itself the first of its files.
readonly INSTALLED_LIST=share/pravu/installed

# The folder that is or will be PATH's: PATH itself, or the nearest of its parents that exists.
nearest_folder() {
  local path=$1
  while [[ ! -e $path ]]; do path=$(dirname "$path"); done
  echo "$path"
}

# as_root_for PATH...: sets as_root to sudo when the user may not create or remove one of the paths.
as_root_for() {
  local path folder
  as_root=()
  ((EUID != 0)) || return 0
  for path in "$@"; do
    folder=$(nearest_folder "$(dirname "$path")")
    [[ -d $folder && -w $folder && -x $folder ]] && continue
    if ! command -v sudo >/dev/null; then
      echo "Only root may write $folder, and there is no sudo here: install as root, or under a prefix of your own," \
        "such as ~/.local." >&2
      return 1
    fi
    as_root=(sudo)
    return
  done
}

# remove_listed LIST: removes what the list names; a folder only if it is empty.
remove_listed() {
  local path
  while IFS= read -r path; do
    if [[ $path == */ ]]; then
      rmdir --ignore-fail-on-non-empty -- "$path" 2>/dev/null || true
    else
      rm -f -- "$path"
    fi
  done <"$1"
}

# install_build BUILD PREFIX
# Installs the build folder's program under PREFIX, an absolute path, which need not exist yet.
install_build() {
  stage_build "$@" && copy_staged "$@"
}

# stage_build BUILD PREFIX
# Lays the installation out in the build folder, as it will be under PREFIX, with its list.
stage_build() (
  set -o pipefail
  local build=$1 prefix=$2 stage list anchor
  # The installation is laid out in the build folder first and then copied whole, modes and all: root's copy is for
  # every account, whatever the user's mask.
  umask 022
  stage=$build/staged
  rm -rf "$stage"
  forget_root_manifest "$build"
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null || return
  anchor=$(nearest_folder "$prefix")
  if [[ ! -d $anchor ]]; then
    echo "$anchor is not a folder." >&2
    return 1
  fi

  # What an earlier installation listed stays listed: a file that this one no longer brings, and a folder that it
  # made.
  list=$build/installed
  mkdir -p "$(dirname "$stage$prefix/$INSTALLED_LIST")"
  {
    echo "$prefix/$INSTALLED_LIST"
    {
      (cd "$stage" && find . -mindepth 1 -not -type d -printf '/%P\n')
      [[ ! -f $prefix/$INSTALLED_LIST ]] || grep --invert-match '/$' "$prefix/$INSTALLED_LIST" || true
    } | LC_ALL=C sort --unique | grep --fixed-strings --line-regexp --invert-match "$prefix/$INSTALLED_LIST"
    {
      (cd "$stage" && find . -mindepth 1 -type d -printf '/%P\n') | while IFS= read -r folder; do
        [[ -e $folder ]] || echo "$folder/"
      done
      [[ ! -f $prefix/$INSTALLED_LIST ]] || grep '/$' "$prefix/$INSTALLED_LIST" || true
    } | LC_ALL=C sort --unique --reverse
  } >"$list" || return
  mv "$list" "$stage$prefix/$INSTALLED_LIST"
)

# copy_staged BUILD PREFIX
# Copies what stage_build laid out into PREFIX, and removes it from the build folder.
copy_staged() (
  set -o pipefail
  local build=$1 prefix=$2 stage=$1/staged anchor paths
  anchor=$(nearest_folder "$prefix")
  mapfile -t paths < <(cd "$stage$anchor" && find . -mindepth 1 -printf '%P\n')
  paths=("${paths[@]/#/${anchor%/}/}")
  as_root_for "${paths[@]}" || return
  # A file already there is replaced, not written over, so that a PRAVU that is running keeps the libraries it loaded.
  # A folder already there keeps its owner, mode and times.
  (cd "$stage$anchor" && find . -mindepth 1 -maxdepth 1 -printf '%P\0') |
    tar --create --directory "$stage$anchor" --null --files-from - |
    "${as_root[@]}" tar --extract --directory "$anchor" --no-same-owner --no-overwrite-dir || return
  rm -rf "$stage"
)

# make_package BUILD
# Makes the Debian package of the build folder's program in that folder.
make_package() (
  # The package is for every account, whatever the user's mask: the folders are made with it.
  umask 022
  forget_root_manifest "$1"
  cd "$1" || return
  # What cpack says is shown only when it fails.
  local log
  if ! log=$(cpack -G DEB 2>&1); then
    echo "$log" >&2
    return 1
  fi
)

# uninstall PREFIX
# Removes what install_build put under PREFIX.
uninstall() {
  local list=$1/$INSTALLED_LIST paths
  if [[ ! -f $list ]]; then
    echo "Nothing was installed under $1 by ./install." >&2
    return 1
  fi
  mapfile -t paths <"$list"
  as_root_for "${paths[@]}" || return
  "${as_root[@]}" bash -c "$(declare -f remove_listed); remove_listed \"\$1\"" remove "$list"
}

# forget_root_manifest BUILD
# Earlier, the whole installation went through sudo, and left the list that cmake writes in the build folder to root,
# so that the next installation or package could not write it. The folder is the user's, so he may remove it.
forget_root_manifest() {
  local manifest=$1/install_manifest.txt
  [[ ! -e $manifest || -w $manifest ]] || rm -f "$manifest"
}

# as_owner CHECKOUT COMMAND...: runs the command as the account that owns the checkout when root runs in someone
# else's, as under sudo: what root built there, that account could neither build again nor remove. What an earlier run
# as root left in its build folder is given back to it first. Root's own checkout, or one whose owner has no account,
# root builds itself.
as_owner() {
  local checkout=$1 owner home
  shift
  owner=$(stat --format %U -- "$checkout")
  if ((EUID != 0)) || [[ $owner == root ]] || ! getent passwd "$owner" >/dev/null; then
    "$@"
    return
  fi
  home=$(getent passwd "$owner" | cut --delimiter : --fields 6)
  [[ ! -d $checkout/build ]] ||
    find "$checkout/build" -xdev -not -user "$owner" -exec chown --no-dereference "$owner:" {} +
  runuser --user "$owner" -- env HOME="$home" USER="$owner" LOGNAME="$owner" "$@"
}

# installed_message PREFIX UNINSTALL...: what the user needs to know of the installation under PREFIX, with the words
# that remove it, quoted so that they can be pasted.
installed_message() {
  local prefix=$1 program found data_folders
  shift
  program=$prefix/bin/pravu
  echo "Installed $program. To remove it: $(printf '%q ' "$@" | sed 's/ $//')"
  found=$(type -P pravu || true)
  if [[ :$PATH: != *":$prefix/bin:"* ]]; then
    # shellcheck disable=SC2016
    printf 'Its folder is not on PATH. To start it as pravu, add it in ~/.profile: PATH=%q:$PATH\n' "$prefix/bin"
  elif [[ $found != "$program" ]]; then
    echo "The pravu that comes first on PATH is $found."
  fi
  data_folders=:${XDG_DATA_HOME:-$HOME/.local/share}:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}:
  if [[ $data_folders != *":$prefix/share:"* ]]; then
    # shellcheck disable=SC2088
    echo "No menu reads its entry, $prefix/share/applications/pravu.desktop, where it is: copy it into" \
      "~/.local/share/applications for your own menu."
  fi
}
