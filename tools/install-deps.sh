#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing,
# with apt-get: as root, or through sudo. With everything installed it
# changes nothing and needs no rights.
set -e
PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libsdl2-dev libpng-dev zlib1g-dev libsodium-dev \
libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev console-setup-linux hershey-fonts-data imagemagick xvfb xauth x11-utils \
hp2xx python3-ezdxf python3-argon2"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "install-deps.sh: these packages are missing:$missing" >&2
  echo "install-deps.sh: run it as root, or install them as root, to go on" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
$SUDO apt-get install -y -q $missing
