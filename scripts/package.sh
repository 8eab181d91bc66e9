#!/usr/bin/env bash
# Builds the Debian package of Velmora and checks it: its contents and dependencies, lintian,
# the desktop entry, the AppStream metainfo and the manual pages; then installs it (into a
# scratch root, and on a CI machine run as root also for real with apt-get) and runs the
# installed programs: velmora-cli --version, and velmora's first and second start under Xvfb.
#
#   bash scripts/package.sh            the package lands in build-package/velmora_*.deb
#   VELMORA_PACKAGE_BUILD=DIR          another build folder
#   VELMORA_PACKAGE_APT_INSTALL=1|0    install with apt-get (default: only when CI=true and root)
set -euo pipefail

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

# First and second start of the desktop program PROGRAM in a fresh home, on the display in
# DISPLAY (xvfb-run gives one). The first start answers its three boxes as a user would
# (OK, Cancel for the home-page link, OK) and must write the desktop entry for directories,
# naming PROGRAM; the second start must ask nothing and must not write the entry again.
first_run_check() {
  local program home entry window title icon
  program=$(realpath "$1")
  home=$(mktemp -d)
  mkdir -m 700 "$home/run"
  entry="$home/.local/share/applications/velmora-open-directory.desktop"
  start_velmora() {
    (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
      XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
      QT_QPA_PLATFORM=xcb "$program" >>"$home/log" 2>&1) &
    pid=$!
  }
  # Waits for a visible window whose title is exactly $1 and prints its id.
  wait_window() {
    local pattern
    pattern="^$(printf '%s' "$1" | sed 's/[].[^$*\\]/\\&/g')\$"
    local found
    found=$(timeout 30 xdotool search --sync --onlyvisible --name "$pattern" 2>/dev/null) || true
    printf '%s\n' "${found%%$'\n'*}"
  }
  press() {
    timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 of $program took no focus"
    xdotool key "$2"
  }
  # Waits until window $1 is no longer shown (a box that was answered).
  wait_gone() {
    local tries=0
    while grep -qxF "$1" <<<"$(xdotool search --onlyvisible --name . 2>/dev/null)"; do
      tries=$((tries + 1))
      [ "$tries" -lt 100 ] || fail "a box of $program stayed open after it was answered"
      sleep 0.1
    done
  }
  stop_velmora() {
    # Ctrl+Q is Exit: it saves the settings and ends the program.
    press "$1" ctrl+q
    if ! timeout 20 tail --pid="$pid" -f /dev/null; then
      kill "$pid" 2>/dev/null || true
      fail "$program did not end on Ctrl+Q"
    fi
  }

  echo "-- first start of $program"
  start_velmora
  for step in "Welcome to Velmora ...:Return" "Velmora 's home page:Escape" "Velmora:Return"; do
    title=${step%:*}
    window=$(wait_window "$title")
    if [ -z "$window" ]; then
      kill "$pid" 2>/dev/null || true
      cat "$home/log" >&2
      fail "the first start of $program showed no box \"$title\""
    fi
    press "$window" "${step##*:}"
    wait_gone "$window"
  done
  window=$(wait_window "Velmora")
  [ -n "$window" ] || fail "$program showed no main window after its first-run boxes"
  [ -f "$entry" ] || fail "the first start of $program wrote no $entry"
  grep -qxF "Exec=env -C %f $program" "$entry" ||
    fail "the desktop entry for directories does not start $program: $(grep '^Exec=' "$entry")"
  desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry for directories"
  [ ! -e "$home/Desktop/Velmora Home Page.desktop" ] ||
    fail "the home-page link was written although the question was answered with Cancel"
  stop_velmora "$window"
  grep -q '^LastUseDate=.' "$home/.config/Velmora/Velmora.ini" ||
    fail "the first start saved no settings"

  echo "-- second start of $program"
  rm "$entry"
  start_velmora
  window=$(wait_window "Velmora")
  [ -n "$window" ] || fail "the second start of $program showed no main window"
  if [ -n "$(xdotool search --onlyvisible --name '^Welcome to Velmora' 2>/dev/null)" ]; then
    fail "the second start of $program greeted as a first start"
  fi
  icon=$(xprop -id "$window" _NET_WM_ICON)
  grep -q 'Icon (' <<<"$icon" || fail "the window of $program has no icon"
  stop_velmora "$window"
  [ ! -e "$entry" ] || fail "the second start of $program wrote the desktop entry again"
  rm -rf "$home"
}

if [ "${1:-}" = "--first-run-check" ]; then
  shift
  pid=""
  trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi' EXIT
  for program in "$@"; do first_run_check "$program"; done
  exit 0
fi

self=$(realpath "$0")
cd "$(dirname "$0")/.."
source_dir=$(pwd -P)
build="${VELMORA_PACKAGE_BUILD:-build-package}"
mkdir -p "$build"
build=$(cd "$build" && pwd -P)
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"
deb_version="$version-1"
arch=$(dpkg --print-architecture)
deb="$build/velmora_${deb_version}_${arch}.deb"

echo "== build the Release programs for /usr"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$source_dir}"
# Only what the package holds is built (no benchmark), and installing builds nothing more. A
# tree that scripts/test.sh configured the same way keeps what it built (tests stay in it).
mapfile -t release_flags < <(bash scripts/release-flags.sh)
tests=OFF
bench=OFF
if [ -f "$build/CMakeCache.txt" ]; then
  if grep -q '^BUILD_TESTING:BOOL=ON' "$build/CMakeCache.txt"; then tests=ON; fi
  if grep -q '^VELMORA_BENCH:BOOL=ON' "$build/CMakeCache.txt"; then bench=ON; fi
fi
cmake -S . -B "$build" -G Ninja "${release_flags[@]}" -DBUILD_TESTING=$tests \
  -DVELMORA_BENCH=$bench >/dev/null
cmake --build "$build" -j "$(nproc)" --target velmora velmora-cli velmora_install_docs

echo "== cpack -G DEB"
rm -f "$build"/velmora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || fail "cpack made no $deb"
echo "$deb"

echo "== control fields"
field() { dpkg-deb --field "$deb" "$1"; }
dpkg-deb --field "$deb"
[ "$(field Package)" = velmora ] || fail "the package is not called velmora"
[ "$(field Version)" = "$deb_version" ] || fail "version $(field Version), not $deb_version"
depends=$(field Depends)
depends_names=$(sed -e 's/ *([^)]*)//g' -e 's/, */\n/g' <<<"$depends")
# libqt6qml6 and libexiv2-27 are needed by the modules alone: dpkg-shlibdeps must have read them.
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6qml6 libexiv2-27 \
  qt6-qpa-plugins; do
  grep -qxF "$needed" <<<"$depends_names" || fail "Depends lacks $needed: $depends"
done
grep -q '^libicu[0-9]' <<<"$depends_names" || fail "Depends lacks ICU (portable names): $depends"

echo "== contents"
contents=$(dpkg-deb --contents "$deb")
paths=$(awk '{print $6}' <<<"$contents")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
modules=(usr/lib/$multiarch/velmora/velmora-metadata.so usr/lib/$multiarch/velmora/velmora-scripts.so)
for needed in usr/bin/velmora usr/bin/velmora-cli "${modules[@]}" \
  usr/share/applications/velmora.desktop \
  usr/share/kio/servicemenus/velmora-rename.desktop usr/share/nemo/actions/velmora-rename.nemo_action \
  usr/share/Thunar/sendto/velmora-rename.desktop \
  usr/share/metainfo/org.example.velmora.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/velmora.svg \
  usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/velmora.png \
  usr/share/man/man1/velmora.1.gz usr/share/man/man1/velmora-cli.1.gz \
  usr/share/bash-completion/completions/velmora-cli \
  usr/share/velmora/help/index.html \
  usr/share/doc/velmora/copyright usr/share/doc/velmora/changelog.Debian.gz; do
  grep -qxF "./$needed" <<<"$paths" || fail "the package lacks /$needed"
done
if grep -vE '^\./(usr/.*)?$' <<<"$paths"; then fail "files outside /usr (above)"; fi
if awk '$2 != "root/root"' <<<"$contents" | grep .; then fail "files not owned by root (above)"; fi

echo "== lintian"
lintian --fail-on error --display-info "$deb" || fail "lintian found errors"

echo "== unpack into a scratch root"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for tree in "$source_dir" "$build"; do
  if grep -rlF "$tree" "$root"; then fail "the package holds the build path $tree (above)"; fi
done
file "$root/usr/bin/velmora" "$root/usr/bin/velmora-cli" "${modules[@]/#/$root/}" |
  grep -v ', stripped' &&
  fail "unstripped programs (above)"
for entry in applications/velmora.desktop kio/servicemenus/velmora-rename.desktop \
  Thunar/sendto/velmora-rename.desktop; do
  desktop-file-validate "$root/usr/share/$entry" || fail "desktop-file-validate refused $entry"
done
grep -qx 'Exec=velmora %F' "$root/usr/share/nemo/actions/velmora-rename.nemo_action" ||
  fail "the Nemo action does not start velmora with the selection"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.velmora.metainfo.xml" ||
  fail "appstreamcli refused the metainfo"
for page in velmora velmora-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
    "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l warns about $page.1: $warnings"
done
bash -c 'source "$1" && complete -p velmora-cli >/dev/null' _ \
  "$root/usr/share/bash-completion/completions/velmora-cli" ||
  fail "the bash completion does not register velmora-cli"
installed_version=$("$root/usr/bin/velmora-cli" --version)
echo "$root/usr/bin/velmora-cli --version: $installed_version"
grep -qF "$version" <<<"$installed_version" || fail "velmora-cli --version does not say $version"
# The installed programs find their modules: a script runs, and the metadata readers load.
scratch=$(mktemp -d)
touch "$scratch/a.txt"
printf 'function newName(file) { return "b." + file.extension; }\n' >"$scratch/s.js"
preview=$("$root/usr/bin/velmora-cli" -C "$scratch" -n --script "$scratch/s.js" 2>&1) ||
  fail "velmora-cli --script failed: $preview"
grep -q '=> b.txt' <<<"$preview" || fail "the installed velmora-cli ran no script: $preview"
preview=$("$root/usr/bin/velmora-cli" -C "$scratch" -n -e '<camera>.<curext>' 2>&1) || true
if grep -q 'cannot be loaded' <<<"$preview"; then
  fail "the installed velmora-cli cannot load its metadata readers: $preview"
fi
rm -rf "$scratch"
# The desktop program answers --version without a display.
installed_version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/velmora" \
  --version) || fail "velmora --version failed without a display"
grep -qF "$version" <<<"$installed_version" || fail "velmora --version does not say $version"

apt_install="${VELMORA_PACKAGE_APT_INSTALL:-}"
if [ -z "$apt_install" ]; then
  apt_install=0
  if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then apt_install=1; fi
fi
programs=("$build/velmora" "$root/usr/bin/velmora")
if [ "$apt_install" = 1 ]; then
  echo "== apt-get install ./$(basename "$deb")"
  was_installed=$(dpkg-query -W -f '${Status}' velmora 2>/dev/null || true)
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
  if [ "$was_installed" != "install ok installed" ]; then
    trap 'rm -rf "$root"; dpkg -r velmora >/dev/null' EXIT
  fi
  installed_version=$(/usr/bin/velmora-cli --version)
  echo "/usr/bin/velmora-cli --version: $installed_version"
  grep -qF "$version" <<<"$installed_version" || fail "velmora-cli --version does not say $version"
  programs+=(/usr/bin/velmora)
else
  echo "== apt-get can satisfy the dependencies (simulated)"
  apt-get install --simulate -qq --no-install-recommends "$deb" >/dev/null ||
    fail "apt-get cannot install the package's dependencies"
fi

echo "== first and second start of the desktop program"
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null &&
  command -v xprop >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" --first-run-check "${programs[@]}"
elif [ "${CI:-}" = true ]; then
  fail "xvfb-run, xdotool and xprop are needed (scripts/install-deps.sh installs them)"
else
  echo "skipped: xvfb-run, xdotool or xprop is not installed"
fi
echo "== package checks passed: $deb"
