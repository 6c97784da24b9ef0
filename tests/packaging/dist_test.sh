#!/usr/bin/env bash
# The downloads in DIST (make dist) as their users take them:
#   the amd64 .deb  installed with apt-get on this machine: the programs on the PATH, the frame
#                   tool's golden frames, the program's window on Xvfb until Esc, the
#                   screen saver hack on the root window where XScreenSaver finds it, the man
#                   pages, the desktop entry, lintian; then purged, leaving no file behind
#   the arm64 .deb  unpacked: its frame tool's golden frames under qemu-aarch64, lintian
#   the Windows zip unpacked: README.txt and LICENSE.txt with CR LF, the program's window under
#                   Wine until Esc, the frame tool's golden frames, the screen saver's settings
#   the web zip     unpacked: the page in headless Chromium, served and from file://
# and for all of them: the version of CMakeLists.txt in every name, SHA256SUMS right.
# Usage: dist_test.sh DIST WINDOWS_BUILD LINUX_BUILD (the Windows build lends its Wine prefix,
# the Linux build the test clients that read the screen).
set -uo pipefail
dist=$(realpath "$1")
windows_build=$(realpath "$2")
linux_build=$(realpath "$3")
hack=/usr/libexec/xscreensaver/menger-saver
root=$(cd "$(dirname "$0")/../.." && pwd)
tests=$root/tests
golden=$tests/tools/golden_test.sh
work=$(mktemp -d)
installed=0
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

purge() {
  "${sudo[@]}" apt-get remove --purge -y -q menger >"$work/purge.log" 2>&1
}
cleanup() {
  ((installed)) && purge
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

# check WHAT COMMAND...: runs the command, its output kept in $work/log and shown on failure.
check() {
  local what=$1 status=0
  shift
  "$@" >"$work/log" 2>&1 || status=$?
  if ((status == 0)); then
    echo "ok: $what"
    pass
  else
    fail "$what: $(tail -20 "$work/log")"
  fi
  return $status
}

# runner NAME COMMAND...: a script $work/NAME that runs COMMAND with its own arguments after,
# for the test scripts that take a program as one plain command.
runner() {
  local name=$1
  shift
  printf '#!/bin/sh\nexec' >"$work/$name"
  printf " '%s'" "$@" >>"$work/$name"
  printf ' "$@"\n' >>"$work/$name"
  chmod +x "$work/$name"
  echo "$work/$name"
}

# Packages named in a .deb's Depends, without versions, sorted.
depends_of() {
  dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep . | sort -u
}

# The programs of the package unpacked in DIR.
programs_in() {
  echo "$1"/usr/bin/* "$1$hack"
}

# The packages that hold the libraries the programs in DIR need, sorted; LIBDIR is where the
# architecture's libraries are.
needed_packages() {
  local dir=$1 libdir=$2 soname owner d
  # shellcheck disable=SC2046
  readelf -d $(programs_in "$dir") | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u |
    while read -r soname; do
      owner=
      for d in "$libdir" "/lib/${libdir#/usr/lib/}"; do
        [[ -e $d/$soname ]] || continue
        owner=$({ dpkg -S "$(realpath "$d/$soname")" || dpkg -S "$d/$soname"; } 2>/dev/null |
          sed -n '1s/:.*//p')
        [[ -n $owner ]] && break
      done
      echo "${owner:-(no package holds $soname)}"
    done | sort -u
}

version=$(sed -n 's/^project(menger VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[[ -n $version ]] || { echo "FAIL: no version in CMakeLists.txt" >&2; exit 1; }
amd64_deb=$dist/menger_${version}_amd64.deb
arm64_deb=$dist/menger_${version}_arm64.deb
windows_zip=$dist/menger-${version}-win32.zip
web_zip=$dist/menger-${version}-web.zip

echo "--- dist/: version $version"
expected="$(printf '%s\n' "${amd64_deb##*/}" "${arm64_deb##*/}" "${windows_zip##*/}" \
  "${web_zip##*/}" SHA256SUMS | sort | xargs)"
found=$(find "$dist" -mindepth 1 -printf '%P\n' | sort | xargs)
[[ $found == "$expected" ]] && pass || fail "dist/ holds '$found', expected '$expected'"
check "SHA256SUMS over the four downloads" \
  bash -c "cd '$dist' && sha256sum --strict -c SHA256SUMS && (( \$(wc -l <SHA256SUMS) == 4 ))"

echo "--- the .debs"
for deb in "$amd64_deb" "$arm64_deb"; do
  arch=$(dpkg-deb -f "$deb" Architecture)
  for field in Package=menger Version="$version" Section=graphics Homepage=; do
    value=$(dpkg-deb -f "$deb" "${field%%=*}")
    [[ $value == "${field#*=}" ]] && pass || fail "$arch: ${field%%=*} is '$value', not '${field#*=}'"
  done
  description=$(dpkg-deb -f "$deb" Description)
  (($(wc -l <<<"$description") > 3)) && pass || fail "$arch: no long description: $description"
  check "$arch: lintian finds no errors or warnings" lintian -I --fail-on error,warning "$deb"
  grep -E '^[A-Z]: ' "$work/log"  # what lintian has to say below warnings, for the record
  mkdir "$work/$arch"
  dpkg-deb -x "$deb" "$work/$arch"
  libdir=/usr/lib/$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
  [[ "$(depends_of "$deb" | xargs)" == "$(needed_packages "$work/$arch" "$libdir" | xargs)" ]] && pass ||
    fail "$arch: depends on '$(depends_of "$deb" | xargs)', its programs need" \
      "'$(needed_packages "$work/$arch" "$libdir" | xargs)'"
  [[ -f $work/$arch/usr/share/xscreensaver/config/menger-saver.xml ]] && pass ||
    fail "$arch: no menger-saver.xml where XScreenSaver reads its hacks' settings"
  for program in $(programs_in "$work/$arch"); do
    file "$program" | grep -q ', stripped' && pass || fail "$arch: ${program##*/} is not stripped"
  done
done
# The renderer's frames are the same on every machine, and so is the icon made from one.
cmp -s "$work"/{amd64,arm64}/usr/share/icons/hicolor/256x256/apps/menger.png && pass ||
  fail "the two packages' icons differ"
size=$(identify -format '%wx%h' "$work/amd64/usr/share/icons/hicolor/256x256/apps/menger.png")
[[ $size == 256x256 ]] && pass || fail "the icon is $size"

echo "--- the amd64 .deb, installed"
if check "apt-get install ${amd64_deb##*/}" \
  "${sudo[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 "$amd64_deb"; then
  installed=1
  [[ $(command -v menger menger-frames | xargs) == "/usr/bin/menger /usr/bin/menger-frames" ]] && pass ||
    fail "on the PATH: '$(command -v menger menger-frames | xargs)'"
  [[ $(menger-frames --version) == "menger-frames $version" ]] && pass ||
    fail "menger-frames --version: $(menger-frames --version 2>&1)"
  check "the installed menger-frames gives the golden frames" "$golden" /usr/bin/menger-frames
  check "the installed menger shows frames on Xvfb and ends on Esc" \
    "$tests/host/menger_test.sh" escape /usr/bin/menger
  check "the installed hack draws the flight on the root window" \
    "$tests/saver/menger_saver_test.sh" root "$hack" /usr/bin/menger-frames \
    "$linux_build/tests/saver/frame-on-screen" "$linux_build/tests/saver/daemon-window"
  check "man -w menger menger-frames" man -w menger menger-frames
  check "desktop-file-validate menger.desktop" \
    desktop-file-validate /usr/share/applications/menger.desktop
  dpkg-query -L menger >"$work/files"
  check "apt-get remove --purge menger" purge && installed=0
  left=$(while read -r path; do
    [[ -e $path && ! -d $path ]] && echo "$path"
  done <"$work/files")
  [[ ! -d /usr/share/doc/menger ]] || left+=" /usr/share/doc/menger"
  [[ -z $left ]] && pass || fail "left behind after the purge: $left"
  ! dpkg-query -W menger >/dev/null 2>&1 && pass || fail "menger is still known to dpkg after the purge"
fi

echo "--- the arm64 .deb, unpacked"
qemu=$(command -v qemu-aarch64 || command -v qemu-aarch64-static)
arm64_frames=$(runner arm64-frames "$qemu" -L /usr/aarch64-linux-gnu \
  "$work/arm64/usr/bin/menger-frames")
[[ $("$arm64_frames" --version) == "menger-frames $version" ]] && pass ||
  fail "arm64 menger-frames --version: $("$arm64_frames" --version 2>&1)"
check "arm64: its menger-frames gives the golden frames under qemu" "$golden" "$arm64_frames"

echo "--- the Windows zip, unpacked"
unzip -q "$windows_zip" -d "$work/windows"
folder=$work/windows/menger-$version-win32
top=${folder##*/}
found=$(find "$work/windows" -mindepth 1 -printf '%P\n' | LC_ALL=C sort | xargs)
[[ $found == "$top $top/LICENSE.txt $top/README.txt $top/menger-frames.exe $top/menger.exe $top/menger.scr" ]] && pass ||
  fail "the zip holds '$found'"
for text in README.txt LICENSE.txt; do
  if [[ ! -s $folder/$text ]] || grep -qv $'\r$' "$folder/$text"; then
    fail "$text: not every line ends in CR LF"
  else
    pass
  fi
done
grep -q "menger $version" "$folder/README.txt" && pass || fail "README.txt does not name version $version"
"$windows_build/wine-run.sh" --prepare
check "menger.exe shows frames under Wine and ends on Esc" \
  "$tests/host/menger_wine_test.sh" escape "$windows_build/wine-run.sh" "$folder/menger.exe"
check "menger.scr shows that it has no settings under Wine" \
  "$tests/saver/menger_scr_wine_test.sh" settings "$windows_build/wine-run.sh" "$folder/menger.scr" \
  "" "" ""
check "menger-frames.exe gives the golden frames under Wine" \
  "$golden" "$(runner windows-frames "$windows_build/wine-run.sh" "$folder/menger-frames.exe")"

echo "--- the web zip, unpacked"
unzip -q "$web_zip" -d "$work/web"
folder=$work/web/menger-$version-web
[[ -f $folder/index.html ]] && pass || fail "no index.html in the web zip's folder"
check "the page shows frames in headless Chromium, served and from file://" \
  node "$tests/web/page_test.js" "$folder" "$tests/tools/golden.sum"

finish
