#!/usr/bin/env bash
# The Windows program is one GUI .exe of the build's kind (the shipped one 32-bit, pei-i386) that
# needs no DLL beyond Windows' own. Usage: check_program_file.sh PROGRAM OBJDUMP FORMAT
set -euo pipefail
program=$1
objdump=$2
format=$3
headers=$("$objdump" -p "$program")
status=0
grep -q "file format $format\$" <<<"$("$objdump" -f "$program")" ||
    { echo "not a $format program"; status=1; }
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "not a GUI program"; status=1; }
windows_own='^(KERNEL32|USER32|GDI32|ADVAPI32|SHELL32|COMCTL32|msvcrt|ntdll)\.dll$'
while read -r dll; do
    if grep -qiE "$windows_own" <<<"$dll"; then
        echo "imports $dll"
    else
        echo "imports $dll, which Windows does not bring"
        status=1
    fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
echo "$(stat -c %s "$program") bytes"
exit $status
