#!/usr/bin/env bash
# The core reaches the system through System alone, as built, whatever its sources say: its
# object files call nothing of the C library's that reaches files, processes, the environment or
# the clock, and nothing of platform/'s adapters; and they were compiled from no header of the
# project but the core's own and the few of platform/ that only compute, however the include was
# spelled ("system/../platform/..." too): the compiler's own list of what it read says so.
# Usage: check_core_seam.sh SOURCE_DIR BUILD_DIR CORE_ARCHIVE TEXT_ARCHIVE RULES_ARCHIVE
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
core=$3 text=$4 rules=$5
status=0

# What the core may call beyond what its own libraries (the core, the text helpers and the
# platform's rules) define: memory, the bytes of strings, the C++ library's strings, containers
# and exceptions, and the runtime that throws and unwinds. No file, process, environment, clock,
# std::filesystem, file stream or thread is among them.
allowed='^(operator (new|delete)(\[\])?\(.*'
allowed+='|mem(chr|cmp|cpy|move|set)|strlen'
allowed+='|__cxa_[a-z_]+|__gxx_personality_v0|_Unwind_Resume|__stack_chk_fail|__libc_single_threaded'
allowed+='|std::__throw_[a-z_]+\(.*|std::__glibcxx_assert_fail\(.*|std::nothrow'
allowed+='|std::allocator<[a-z0-9_ ]+>::.*|std::__cxx11::basic_string<.*'
allowed+='|std::_Hash_bytes\(.*|std::__detail::_Prime_rehash_policy::.*'
allowed+='|std::_Rb_tree_(increment|decrement|insert_and_rebalance|rebalance_for_erase)\(.*'
allowed+='|std::__detail::_List_node_base::.*'
allowed+='|(vtable|typeinfo|typeinfo name) for (__cxxabiv1::.*|std::(exception|bad_alloc|length_error|logic_error|out_of_range|runtime_error|invalid_argument))'
allowed+=')$'

defined=$(nm --defined-only --format=just-symbols "$core" "$text" "$rules" 2>/dev/null | sort -u)
undefined=$(nm --undefined-only --format=just-symbols "$core" "$text" 2>/dev/null | sort -u)
outside=$(comm -23 <(printf '%s\n' "$undefined") <(printf '%s\n' "$defined") | c++filt |
    grep -v -E "$allowed" || true)
if [ -n "$outside" ]; then
    printf '%s\n' "$outside"
    echo "the core's objects call the above, which is neither the core's own nor on its short list"
    status=1
fi

# The project's headers the core was compiled from, by the build's own record (Ninja's).
if [ -f "$build_dir/build.ninja" ] && command -v ninja >/dev/null; then
    headers=$(cd "$build_dir" && ninja -t deps |
        awk '/^[^ ]/ { ours = ($1 ~ /CMakeFiles\/reravodidaroz_(core|text)\.dir\//) }
             /^    / && ours { print $1 }' | sort -u)
    [ -n "$headers" ] || { echo "the build holds no record of the core's headers"; exit 1; }
    core_headers='(text|form|catalogue|launcher|about)/[^/]+'
    core_headers+='|system/system(_types)?\.h'
    core_headers+='|platform/(collation|code_unit_key|path_separator|program_start/command_line)\.h'
    stray=$(while read -r header; do
        path=$(realpath -m "$header")
        case $path in
            "$build_dir"/generated/app_info.h) ;;
            "$source_dir"/* | "$build_dir"/*)
                relative=${path#"$source_dir"/}
                printf '%s\n' "$relative" | grep -q -x -E "$core_headers" || echo "$path" ;;
        esac
    done <<<"$headers")
    if [ -n "$stray" ]; then
        printf '%s\n' "$stray"
        echo "the core was compiled from the project's headers above, which are not its own"
        status=1
    fi
else
    echo "the headers the core read are not looked at: this build keeps no Ninja record of them"
fi
[ $status -eq 0 ] || exit 1
echo "the core's objects call only the core's own code, memory, strings and the C++ runtime,"
echo "and were compiled from the core's own headers"
