#!/usr/bin/env bash
# Installs what Velmora needs to build and test on Debian 12, and to build and check its
# Debian package (scripts/package.sh).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build ccache clang libclang-rt-14-dev \
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev libgl-dev libicu-dev \
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n \
  pkg-config libexiv2-dev libtag1-dev libpoppler-cpp-dev libarchive-dev libgeonames-dev \
  fonts-dejavu-core fonts-urw-base35 dosfstools fusefat util-linux dbus \
  dpkg-dev desktop-file-utils appstream lintian file man-db xvfb xauth xdotool x11-utils \
  >/dev/null
