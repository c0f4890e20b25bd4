/*
 * Runs a program on a virtual display, reads back the picture it saved and measures its colours.
 * Shoot ties the steps together: it clears the old file, runs the command through RunUnderXvfb and
 * fills a Picture with Load. Around then averages a patch of it into an Rgb with channels from 0
 * to 1, which the hue, saturation and distance functions compare.
 */
#include "tests/support/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include <stb/stb_image.h>

namespace testing_support {

bool Picture::Load(const std::string& file) {
    int channels = 0;
    // Asking for 4 channels makes stb expand any image to RGBA, so Around can step 4 bytes a
    // pixel.
    unsigned char* loaded = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!loaded) return false;
    pixels.assign(loaded, loaded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(loaded);
    return true;
}

Rgb Picture::Around(float x, float y, int radius) const {
    const int cx = static_cast<int>(std::lround(x));
    // Rows are stored from the top while y counts from the bottom: in a 720-high picture y 0 is
    // row 719.
    const int cy = height - 1 - static_cast<int>(std::lround(y));
    float sum[3] = {};
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // Beyond the border the edge pixel is counted again, so the divisor stays the full
            // square. Needs a loaded picture.
            const int px = std::clamp(cx + dx, 0, width - 1);
            const int py = std::clamp(cy + dy, 0, height - 1);
            const unsigned char* p = &pixels[(static_cast<std::size_t>(py) * width + px) * 4];
            for (int c = 0; c < 3; ++c) sum[c] += static_cast<float>(p[c]) / 255.0f;
            ++count;
        }
    return {sum[0] / count, sum[1] / count, sum[2] / count};
}

float Saturation(Rgb c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    // Black has no saturation, and the test avoids dividing by zero.
    return high > 0 ? (high - low) / high : 0;
}

float Hue(Rgb c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float d = high - low;
    // Greys have no hue; they report 0, the same as red.
    if (d <= 0) return 0;
    float h;
    if (high == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (high == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h *= 60;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, then -30, and wraps to 330.
    return h < 0 ? h + 360 : h;
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    // Goes the short way round the wheel: 350 and 10 are 20 apart, not 340.
    return std::min(d, 360 - d);
}

float ColorDistance(Rgb a, Rgb b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

int RunUnderXvfb(const std::string& program, const std::string& arguments) {
    // Mesa's drivers keep allocations they never free and unload before a sanitized program
    // ends, so its leak check would fail every window program for memory that is not ours.
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
        "xvfb-run -a -s \"-screen 0 1280x720x24\" \"" +
        program + "\" " + arguments;
    // Flushed so the command is printed ahead of the child's own output.
    std::cout << command << std::endl;
    return std::system(command.c_str());
}

testing::AssertionResult Shoot(const std::string& program, const std::filesystem::path& png,
                               const std::string& arguments, Picture& picture) {
    std::filesystem::create_directories(png.parent_path());
    // Otherwise a run that wrote nothing could pass on an older picture.
    std::filesystem::remove(png);
    const std::string args = arguments + " --screenshot \"" + png.string() + "\"";
    if (const int status = RunUnderXvfb(program, args); status != 0)
        return testing::AssertionFailure() << "exit status " << status << " of " << args;
    if (!picture.Load(png.string())) return testing::AssertionFailure() << "no picture at " << png;
    std::cout << "picture " << png.string() << "\n";
    return testing::AssertionSuccess();
}

}  // namespace testing_support
