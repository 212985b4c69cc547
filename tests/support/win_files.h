#pragma once

// Files as the Windows tests look at them, whatever form of a path names them.

#include <string>

// The long form of an existing path; empty when there is none.
std::u16string LongPathOf(const std::u16string &path);
// The path in lower case: Windows' file names do not tell case apart.
std::u16string Lower(std::u16string text);
// True when both paths name one and the same file.
bool SameFile(const std::u16string &a, const std::u16string &b);
bool MakeFile(const std::u16string &path, unsigned long attributes = 0x80);
// A folder below base whose path is longer than length characters, made level by level.
std::u16string MakeDeepFolder(const std::u16string &base, std::size_t length);
