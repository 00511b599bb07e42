/*
 * Makes a random version 4 UUID, in lowercase, by filling in a template.
 */
#include "KOVUuid.h"

#include <random>

std::string KOVNewUuid()
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    // The top two bits of this digit must be 10, which leaves 8 to b.
    constexpr std::string_view kVariantDigits = "89ab";

    std::random_device random;
    std::string uuid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& digit : uuid) {
        if (digit == 'x')
            digit = kDigits[random() % kDigits.size()];
        else if (digit == 'y')
            digit = kVariantDigits[random() % kVariantDigits.size()];
    }
    return uuid;
}
