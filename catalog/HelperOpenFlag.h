#pragma once
// A flag of TCatalogData::Open beside kOpenAcceptTypeZero and
// kOpenSkipUserCheck: a helper process of the program that has the catalog
// open (a page worker) opens it beside that program, without claiming the
// catalog for itself.
#include <cstdint>

inline constexpr std::uint8_t kOpenBesideItsProgram = 0x80;
