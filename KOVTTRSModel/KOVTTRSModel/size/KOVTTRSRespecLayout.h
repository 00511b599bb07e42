// The cells of the attribute "TTRSRespec". Its object cells are the parameters of KOVTTRSRespecIndex.
#pragma once

namespace KOVRespecLayout {
inline constexpr int kClassCell = 1;
inline constexpr int kKindCell = 2;

// Stored with the class.
inline constexpr int kFlagBit = 0x8000;
} // namespace KOVRespecLayout
