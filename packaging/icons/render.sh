#!/usr/bin/env bash
# Renders the PNG icons of the hicolor theme from the SVG drawings (needs rsvg-convert from
# librsvg2-bin). The PNGs are committed, so a build never needs this; run it after changing a
# drawing. 16 pixels has its own drawing: the large one turns to mush at that size.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  source=velmora.svg
  if [ "$size" -le 16 ]; then source=velmora-16.svg; fi
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$source" -o "hicolor/${size}x${size}/apps/velmora.png"
done
