#pragma once

namespace pc {

/// The publisher's ad account: the mediation SDK's key and the three ad units. These belong to
/// the build's settings (each store build gets its own); the values here are the development
/// account's.
struct AdAccountSettings {
    /// 86 characters of letters, digits, '-' and '_'.
    static constexpr const char* AdSdkKey =
        "inmpvJdRfMfj-eLRjwG2Ncm_j7ad6BT1LGnhcMlpq4Y8EXXZvKG9v3PbG3Dg4tiet_vFvPPYa42_ui_u0rDb5p";
    /// Each 16 lowercase hexadecimal digits.
    static constexpr const char* InterstitialAdUnitId = "8955011ea2482809";
    static constexpr const char* RewardedAdUnitId = "07a61ecb1d0bc394";
    static constexpr const char* BannerAdUnitId = "75546aaec45b5843";
};

} // namespace pc
