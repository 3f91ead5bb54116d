#pragma once

// The three kinds of ad: rewarded, interstitial and banner. The names are
// sent in attribution events ("RV").
enum class AdCategory { RV = 0, IS = 1, BN = 2 };

inline const char* AdCategoryName(AdCategory category) {
    switch (category) {
    case AdCategory::RV:
        return "RV";
    case AdCategory::IS:
        return "IS";
    case AdCategory::BN:
        return "BN";
    }
    return "RV";
}
