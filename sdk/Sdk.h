#pragma once

namespace pc {

class AdNetwork;
class AnalyticsService;
class AttributionService;
class HapticsService;
class SdkServices;
class SocialService;
class StoreReview;
class TouchGestures;

/// How the game reaches the service stand-ins of the run: the SdkServices alive now. Calling an
/// accessor while none is alive is a programming error (the program makes one at start; a test
/// makes its own).
class Sdk {
public:
    static AdNetwork& Ads();
    static AnalyticsService& Analytics();
    static AttributionService& Attribution();
    static SocialService& Social();
    static StoreReview& Review();
    static HapticsService& Haptics();
    static TouchGestures& Gestures();

    static SdkServices& Services();
    /// The services alive now, or nullptr.
    static SdkServices* TryServices();

private:
    friend class SdkServices;
    static void Install(SdkServices* services);
};

} // namespace pc
