#pragma once
// The program's version, as the about box ("Version $1"), --version and the
// update check's comparisons name it.
inline constexpr const char* kProgramVersion = "4.0.12";
