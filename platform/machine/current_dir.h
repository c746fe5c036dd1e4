// The task's current drive and the current directory of each drive, as DOS keeps them. They
// start afresh (the root of each drive; drive C:, else the floppy, else the first drive) when
// the current machine is replaced.
#pragma once

#include <string>
#include <vector>

namespace dos {

// The current drive as a capital letter, 0 when the machine has no drive at all.
char CurrentDrive();
// Makes `letter` the current drive; false (and kInvalidDrive) when the machine has no such drive.
bool SetCurrentDrive(char letter);
// The current directory of a drive as names below its root (empty for the root).
const std::vector<std::string>& CurrentDirNames(char letter);
void SetCurrentDirNames(char letter, std::vector<std::string> names);

// DOS-library forms: drive numbers count from 1 for A: (getdisk counts from 0).
int GetDisk();            // 0 = A:
bool SetDisk(int drive);  // 0 = A:
// The current directory of `drive` (0 = current, 1 = A:) without drive and leading backslash,
// as DOS's "get current directory" gives it ("" for the root, "SUB\\DEEP" otherwise), into
// `buffer` of `size` bytes. False when the drive is missing or the buffer too small.
bool GetCurDir(int drive, char* buffer, unsigned size);
// The full current directory, "C:\\SUB" (C++ callers).
std::string CurrentDirectory(char letter = 0);

}  // namespace dos
