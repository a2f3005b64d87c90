#!/bin/sh
# Installs the Debian packages given as arguments when any is missing: as root directly, else
# through sudo; without either it prints the one line to run and stops.
missing=""
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
  echo "Moxil needs these Debian packages. Run as root:"
  echo "  apt-get install -y$missing"
  exit 1
fi
