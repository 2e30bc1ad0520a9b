#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
set -e
PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libsdl2-dev libpng-dev zlib1g-dev libsodium-dev \
libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev console-setup-linux hershey-fonts-data imagemagick xvfb xauth x11-utils \
hp2xx python3-ezdxf"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
$SUDO apt-get install -y -q $missing
