#!/bin/sh
# Installs every Debian package Quillora needs to build, test and run. Idempotent:
# packages already present are not touched, and apt is not asked at all when none is missing.
set -eu

PACKAGES="
  build-essential cmake pkg-config git
  libgtest-dev googletest libbenchmark-dev
  zlib1g-dev libpng-dev libjpeg-dev libpugixml-dev libgsf-1-dev libgsf-bin
  antlr libantlr-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev fonts-liberation fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35 fonts-tlwg-loma-ttf libwxgtk3.2-dev libwxgtk-webview3.2-dev xvfb xauth
  locales xdotool x11-apps x11-utils xclip xterm openbox metacity mutter ccache
  libcurl4-openssl-dev libssl-dev xdg-utils desktop-file-utils shared-mime-info
  macutils
  acl libacl1-dev
  ffmpeg mediainfo
"

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

# Node.js runs the independent SWF checking tools; a machine may already have its own
# Node.js and npm outside Debian's packages, which Debian's npm would conflict with.
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"

if [ -n "$missing" ]; then
  echo "setup: installing$missing"
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
else
  echo "setup: all packages present"
fi
