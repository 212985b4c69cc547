#!/usr/bin/env bash
# The Windows program is one GUI .exe of the build's kind (the shipped one 32-bit, pei-i386) that
# needs no DLL beyond Windows' own, is loaded at a random address with its data never run as
# code (DYNAMIC_BASE, NX_COMPAT), and starts on Windows XP SP3: a PE subsystem version of 5.01
# or lower (5.02 for 64 bits, XP's own), and no function imported that XP SP3 lacks: none of those
# newer ones that runtimes most often pull in, and none that XP's headers do not declare. Its header
# holds no time stamp, so that every build of one commit gives the same bytes, and its checksum,
# where it is set, is the file's.
# Usage: check_program_file.sh PROGRAM OBJDUMP FORMAT C-COMPILER
set -euo pipefail
program=$1
objdump=$2
format=$3
compiler=$4
headers=$("$objdump" -p "$program")
status=0
grep -q "file format $format\$" <<<"$("$objdump" -f "$program")" ||
    { echo "not a $format program"; status=1; }
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "not a GUI program"; status=1; }
# Loaded at a random address, its data never run as code.
for characteristic in DYNAMIC_BASE NX_COMPAT; do
    if grep -qx "\s*$characteristic" <<<"$headers"; then
        echo "$characteristic set"
    else
        echo "$characteristic not set"
        status=1
    fi
done

if [ "$format" = pei-i386 ]; then oldest=501; else oldest=502; fi
major=$(sed -n 's/^MajorSubsystemVersion\s*//p' <<<"$headers")
minor=$(sed -n 's/^MinorSubsystemVersion\s*//p' <<<"$headers")
version=$((major * 100 + minor))
if [ "$version" -le "$oldest" ]; then
    printf "subsystem version %d.%02d\n" "$major" "$minor"
else
    printf "subsystem version %d.%02d: Windows XP refuses to start it\n" "$major" "$minor"
    status=1
fi

windows_own='^(KERNEL32|USER32|GDI32|ADVAPI32|SHELL32|COMCTL32|OLE32|msvcrt|ntdll)\.dll$'
while read -r dll; do
    if grep -qiE '^api-ms-win-' <<<"$dll"; then
        echo "imports $dll, an API set that Windows XP does not know"
        status=1
    elif grep -qiE "$windows_own" <<<"$dll"; then
        echo "imports $dll"
    else
        echo "imports $dll, which Windows does not bring"
        status=1
    fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")

# Functions of the DLLs above that came after Windows XP SP3, with the Windows that brought
# them: what a compiler's runtime or a careless call most often pulls in.
newer=(
    GetTickCount64:Vista
    InitializeConditionVariable:Vista SleepConditionVariableCS:Vista
    SleepConditionVariableSRW:Vista WakeConditionVariable:Vista WakeAllConditionVariable:Vista
    InitializeSRWLock:Vista AcquireSRWLockExclusive:Vista AcquireSRWLockShared:Vista
    ReleaseSRWLockExclusive:Vista ReleaseSRWLockShared:Vista
    TryAcquireSRWLockExclusive:7 TryAcquireSRWLockShared:7
    InitOnceExecuteOnce:Vista InitOnceBeginInitialize:Vista InitOnceComplete:Vista
    FlsAlloc:Vista FlsFree:Vista FlsGetValue:Vista FlsSetValue:Vista
    GetThreadId:Vista GetProcessId:Vista GetCurrentProcessorNumber:Vista
    CreateEventExW:Vista CreateMutexExW:Vista CreateSemaphoreExW:Vista
    GetFileInformationByHandleEx:Vista SetFileInformationByHandle:Vista
    GetFinalPathNameByHandleW:Vista CreateSymbolicLinkW:Vista QueryFullProcessImageNameW:Vista
    CancelIoEx:Vista GetQueuedCompletionStatusEx:Vista GetErrorMode:Vista
    CompareStringEx:Vista LCMapStringEx:Vista LocaleNameToLCID:Vista LCIDToLocaleName:Vista
    GetUserDefaultLocaleName:Vista GetLocaleInfoEx:Vista
    RegGetValueW:Vista RegDeleteTreeW:Vista RegSetKeyValueW:Vista RegDeleteKeyExW:Vista
    TaskDialog:Vista TaskDialogIndirect:Vista ChangeWindowMessageFilter:Vista
    SetProcessDPIAware:Vista IsProcessDPIAware:Vista
    GetSystemTimePreciseAsFileTime:8 WaitOnAddress:8 WakeByAddressSingle:8 CreateFile2:8
    AddDllDirectory:8 SetDefaultDllDirectories:8
    GetDpiForMonitor:8.1 GetDpiForWindow:10 GetDpiForSystem:10 AdjustWindowRectExForDpi:10
    SetProcessDpiAwarenessContext:10 SetThreadDpiAwarenessContext:10
    GetSystemMetricsForDpi:10
)
# The functions each DLL's import list names, as "DLL function": a line of the list starts with
# its address in hex and ends with the name (binutils 2.40 writes the hint between them, 2.44 an
# ordinal column and the hint in hex); one imported by number alone has no name.
imports=$(awk '
    /^[ \t]*DLL Name:/ { dll = $3; next }
    /^[ \t]*$/ { dll = ""; next }
    dll != "" && $1 ~ /^[0-9a-f]+$/ && $NF ~ /^[A-Za-z_][A-Za-z0-9_@]*$/ && NF >= 3 { print dll, $NF }
    ' <<<"$headers")
imported=$(awk '{ print $2 }' <<<"$imports" | sort -u)
functions=$(grep -c . <<<"$imported" || true)
# A DLL whose list gave no name at all: this objdump writes the list in a form not read here.
while read -r dll; do
    if ! awk -v dll="$dll" '$1 == dll { found = 1 } END { exit !found }' <<<"$imports"; then
        echo "no function read from the import list of $dll: this objdump's form of it is unknown"
        status=1
    fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
too_new=0
for entry in "${newer[@]}"; do
    name=${entry%%:*}
    if grep -qx "$name" <<<"$imported"; then
        echo "imports $name, which came with Windows ${entry##*:}"
        too_new=$((too_new + 1))
    fi
done
# XP's msvcrt.dll has none of the bounds-checked functions ("strcpy_s"); Vista's brought them.
while read -r name; do
    echo "imports $name from msvcrt.dll, which came with Windows Vista"
    too_new=$((too_new + 1))
done < <(awk '$1 == "msvcrt.dll" && $2 ~ /_s$/ { print $2 }' <<<"$imports")
[ $too_new -eq 0 ] || status=1
echo "$functions functions imported; $too_new of the ${#newer[@]} newer than Windows XP SP3 looked for"

# Every function imported from Windows' own DLLs but the C runtime, as MinGW-w64's headers know
# them: each declared for XP's headers (_WIN32_WINNT 0x0501), where the headers declare each
# function only from the Windows that brought it.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
{
    printf '#include <%s>\n' windows.h commctrl.h shellapi.h shlobj.h objbase.h winternl.h
    echo 'void *const imported[] = {'
    awk '$1 != "msvcrt.dll" { print "    (void *)&" $2 "," }' <<<"$imports"
    echo '};'
} >"$probe/imports.c"
if LC_ALL=C "$compiler" -fsyntax-only -D_WIN32_WINNT=0x0501 -DWINVER=0x0501 -DUNICODE -D_UNICODE \
    "$probe/imports.c" >"$probe/said" 2>&1; then
    echo "each function imported from Windows' DLLs is declared for Windows XP"
else
    undeclared=$(grep -o "'[A-Za-z_][A-Za-z0-9_]*' undeclared" "$probe/said" | tr -d "'" |
        awk '{ print $1 }' | sort -u)
    if [ -z "$undeclared" ]; then
        echo "the imports could not be checked against XP's headers:"
        head -n 5 "$probe/said"
    fi
    for name in $undeclared; do
        echo "imports $name, which Windows XP's headers do not declare"
    done
    status=1
fi

# The PE header: at the offset the DOS header gives; its time stamp 8 bytes in, the optional
# header's checksum 88 bytes in.
number_at() { od -An -tu4 -j"$1" -N4 "$program" | tr -d ' '; }
header=$(number_at 60)
stamp=$(number_at $((header + 8)))
if [ "$stamp" -eq 0 ]; then
    echo "no time stamp"
else
    echo "time stamp $stamp ($(date -u -d "@$stamp")): two builds of one commit differ"
    status=1
fi
stored=$(number_at $((header + 88)))
# The checksum Windows computes: the file's 16-bit words summed with the carries folded back,
# the checksum's own place counted as zero, then the file's length added.
computed=$(od -An -tu2 -v "$program" | awk -v skip=$(((header + 88) / 2)) -v size="$(stat -c %s "$program")" '
    { for (i = 1; i <= NF; i++) { if (word != skip && word != skip + 1) { sum += $i; sum = sum % 65536 + int(sum / 65536) } word++ } }
    END { sum = sum % 65536 + int(sum / 65536); print sum + size }')
if [ "$stored" -eq 0 ]; then
    echo "no checksum"
elif [ "$stored" -eq "$computed" ]; then
    echo "checksum $stored, the file's"
else
    echo "checksum $stored, but the file's is $computed"
    status=1
fi
echo "$(stat -c %s "$program") bytes"
exit $status
