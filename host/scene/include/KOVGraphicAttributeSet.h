// The eight bytes that say how a representation or a primitive is drawn.
#pragma once

#include <cstdint>

struct KOVGraphicAttributeSet {
    // Bits of the flag word.
    static constexpr std::uint32_t kOpenSkin = 1U << 4;
    static constexpr std::uint32_t kVolume = 1U << 5;
    static constexpr std::uint32_t kOwnOpacity = 1U << 7;
    static constexpr std::uint32_t kHighlighted = 1U << 8;
    static constexpr std::uint32_t kOwnColor = 1U << 9;
    static constexpr std::uint32_t kInheritedColor = 1U << 10;
    static constexpr std::uint32_t kLowIntensity = 1U << 11;

    // A number held in several bits of it.
    struct Field {
        unsigned shift;
        unsigned mask;
    };
    static constexpr Field kLineWidth{12, 0x3F};
    static constexpr Field kLineType{18, 0x3F};
    static constexpr Field kColorIndex{24, 0xFF};

    // The colour index that stands for the red, green and blue below.
    static constexpr unsigned kTrueColor = 0xFF;
    static constexpr std::uint8_t kOpaque = 0xFF;

    unsigned Get(Field field) const { return (flags >> field.shift) & field.mask; }
    void Set(Field field, unsigned value)
    {
        flags = (flags & ~(field.mask << field.shift)) | ((value & field.mask) << field.shift);
    }

    std::uint32_t flags = 0xFD040400; // solid lines in the inherited colour
    std::uint8_t alpha = kOpaque;
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
};
