#!/usr/bin/env bash
# menger.scr as Windows loads it: a 32-bit x86 program of the GUI subsystem (no console
# window opens with it) that needs no DLL beside the system's own.
#   scr_check.sh OBJDUMP MENGER_SCR
set -uo pipefail
objdump=$1
scr=$2
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

headers=$("$objdump" -p "$scr") || { echo "FAIL: $objdump cannot read $scr" >&2; exit 1; }
grep -q 'file format pei-i386' <<<"$headers" && pass || fail "not an i386 PE file"
grep -qE '^Magic[[:space:]]+010b[[:space:]]+\(PE32\)' <<<"$headers" && pass || fail "not PE32"
grep -qE '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)' <<<"$headers" && pass ||
  fail "not a GUI program"
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:lower:]' '[:upper:]' | sort)
for dll in $dlls; do
  case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | WINMM.DLL | MSVCRT.DLL) ;;
    *) fail "imports $dll, which Windows does not bring" ;;
  esac
done

finish
