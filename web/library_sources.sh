#!/bin/sh
# Fetches the sources of the two C libraries the page compiles in, zlib and libpng, as Debian's
# source packages (apt-get source through a source list of our own: the system's apt setup is left
# as it is), and unpacks their upstream trees into DIR. Nothing is fetched when DIR has them.
# usage: web/library_sources.sh DIR
set -e
dir=$1
[ -n "$dir" ] || { echo "usage: web/library_sources.sh DIR" >&2; exit 2; }
ls -d "$dir"/zlib-*/ "$dir"/libpng-*/ >/dev/null 2>&1 && exit 0
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/apt/parts" "$dir/get"
dir=$(cd "$dir" && pwd)
cat > "$dir/apt/parts/debian-sources.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/apt/parts" \
    -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" -o APT::Sandbox::User=root "$@"
}
apt update >/dev/null
(cd "$dir/get" && apt source --download-only zlib libpng1.6 >/dev/null)
for archive in "$dir"/get/zlib_*.orig.tar.* "$dir"/get/libpng1.6_*.orig.tar.*; do
  tar -xf "$archive" -C "$dir"
done
rm -rf "$dir/get" "$dir/apt"
