// The cards of the board: the three kinds and one card standing on a cell.
#pragma once

#include <cstdint>

// The three kinds of card. The names are those of the stored values, not of the colours on screen:
// Blue is the weapon (tinted orange-red), Yellow the skill card (teal), Red the enemy (gold).
enum class CardType : std::int32_t { Blue = 0, Yellow = 1, Red = 2 };

// One card of the board. A record with lv 0 stands for "no card on this cell".
struct CardStruct {
    CardType type = CardType::Blue;
    std::int32_t lv = 0;
    std::int32_t gridNo = -1;
};

inline bool operator==(const CardStruct& a, const CardStruct& b) {
    return a.type == b.type && a.lv == b.lv && a.gridNo == b.gridNo;
}
inline bool operator!=(const CardStruct& a, const CardStruct& b) { return !(a == b); }
