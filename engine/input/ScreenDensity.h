#pragma once

namespace engine {

// The screen's density for code that turns pixels into inches (gesture scaling). Platforms
// that cannot tell report a density of 0 (desktop windows often, browsers always); the
// screen is then taken to have a diagonal of kFallbackDiagonalInches, the phone the game is
// tuned on, so a drag feels the same whatever the window's size.
struct ScreenDensity {
    static constexpr float kFallbackDiagonalInches = 6.0f;

    // The reported density, or the one that gives the fallback diagonal. Never 0.
    static float Dpi();
    static float DiagonalInches();
    // The same rule for any screen, for callers that hold their own sizes.
    static float Dpi(int width, int height, float reportedDpi);
};

}  // namespace engine
