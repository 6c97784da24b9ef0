#!/usr/bin/env bash
# A program as Windows loads it: a 32-bit x86 program (PE32) of the console subsystem (menger.exe)
# or of the GUI subsystem (menger.scr, which opens no console window), that needs no DLL beside
# the system's own (the C and C++ runtimes are inside) and carries its manifest.
#   exe_check.sh OBJDUMP WINDRES EXE console|gui
set -uo pipefail
objdump=$1
windres=$2
exe=$3
subsystem=${4:-console}
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

headers=$("$objdump" -p "$exe") || { echo "FAIL: $objdump cannot read $exe" >&2; exit 1; }
grep -q 'file format pei-i386' <<<"$headers" && pass || fail "not an i386 PE file"
grep -qE '^Magic[[:space:]]+010b[[:space:]]+\(PE32\)' <<<"$headers" && pass || fail "not PE32"
case $subsystem in
  console) pattern='00000003[[:space:]]+\(Windows CUI\)' ;;
  gui) pattern='00000002[[:space:]]+\(Windows GUI\)' ;;
  *) fail "no subsystem named '$subsystem'"; finish ;;
esac
grep -qE "^Subsystem[[:space:]]+$pattern" <<<"$headers" && pass || fail "not a $subsystem program"

# The system's DLLs only, and the window system's among them.
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:lower:]' '[:upper:]' | sort)
for dll in $dlls; do
  case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | WINMM.DLL | MSVCRT.DLL) ;;
    *) fail "imports $dll, which Windows does not bring" ;;
  esac
done
for dll in USER32.DLL GDI32.DLL WINMM.DLL; do
  grep -qx "$dll" <<<"$dlls" && pass || fail "does not import $dll"
done

# The manifest: resource 1 of type 24, declaring per-monitor DPI awareness.
resources=$("$windres" -i "$exe" -O rc 2>&1) && pass || fail "no resources: $resources"
grep -q '^1 24 ' <<<"$resources" && pass || fail "no manifest resource (1, RT_MANIFEST)"
grep -q 'PerMonitorV2, PerMonitor' <<<"$resources" && pass || fail "manifest without dpiAwareness"

finish
