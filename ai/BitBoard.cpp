#include "ai/BitBoard.h"

namespace bitboard {

const ZobristKeys& Keys() {
    // Fixed numbers, made once; read only afterwards, so any thread may share them.
    static const ZobristKeys keys = [] {
        ZobristKeys k;
        std::uint64_t state = 0x4B656C7077696Bull;
        auto next = [&state] {
            std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        for (auto& codes : k.piece)
            for (auto& key : codes) key = next();
        for (auto& key : k.toMove) key = next();
        k.opponents = next();
        return k;
    }();
    return keys;
}

}  // namespace bitboard
