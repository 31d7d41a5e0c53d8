#pragma once
// The tree search before the bit-set board, for the benchmark's side-by-side
// figures (BaselineTreeSearch.cpp).

#include <cstdint>

#include "ai/TreeSearch.h"

TreeResult BaselineSearchTree(const CGame& game, const TreeSettings& settings, std::uint32_t seed);
