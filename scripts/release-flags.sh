#!/usr/bin/env bash
# Prints, one a line, the CMake arguments of the Release build for /usr that the Debian
# package is made from: Debian's hardening flags, without -g (the package is stripped anyway)
# and without the optimisation level and prefix map (Release sets the one, and the other would
# tie the compiler cache to one folder; no debug information, so no path reaches the binaries).
set -euo pipefail
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags=""
for flag in $(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS); do
  case "$flag" in -g | -O? | -ffile-prefix-map=*) ;; *) cxxflags="$cxxflags $flag" ;; esac
done
printf '%s\n' -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "-DCMAKE_CXX_FLAGS=$cxxflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
  "-DCMAKE_MODULE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
