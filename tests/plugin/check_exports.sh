#!/bin/sh
# The plug-in library exports exactly its seven functions, under their own names, and
# needs no dynamic thread-local storage.
set -eu
expected="_QkSrzP
_Qkls
_Qklsppw
_Qklsw
_Qkvss
_Qkvx
_Qkxf"
actual=$(nm -D --defined-only "$1" | awk '{print $NF}' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "exported symbols of $1:"
  echo "$actual"
  echo "expected:"
  echo "$expected"
  exit 1
fi
# Thread-local data of a library loaded with dlopen must use the static TLS model: the
# dynamic one (__tls_get_addr) is misread by LeakSanitizer at exit.
if nm -D --undefined-only "$1" | grep -q '__tls_get_addr'; then
  echo "$1 uses dynamic thread-local storage:"
  readelf -s --wide "$1" | grep ' TLS ' || true
  exit 1
fi
