// What the visual tests share: running the desktop program for a screenshot under a virtual
// display, reading the picture back, and telling which block a pixel should show.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace visual {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // The mean colour of a small square around a point given from the lower-left corner.
    Color Around(Vec2 p, int radius = 2) const {
        Color sum(0.0f);
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = int(p.x) + dx, y = height - 1 - (int(p.y) + dy);
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const unsigned char* px = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
                sum += Color(px[0], px[1], px[2], 255.0f) / 255.0f;
                ++count;
            }
        return count ? sum / float(count) : sum;
    }
};

// How many pixels differ clearly between two frames of one size.
inline int Changed(const Picture& a, const Picture& b) {
    int changed = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int d = 0;
        for (std::size_t k = 0; k < 3; ++k) d += std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k]));
        changed += d > 60;
    }
    return changed;
}

// What the program under test runs with, in front of its command line: Mesa's software
// renderer, and no leak report from the display's libraries, keeping any sanitizer options
// the test run was given.
inline constexpr const char* kProgramEnvironment =
    "WOBBLY_FIRST_ROUND=off LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";

// The running test's name as a file name ("Suite.Test", a parameter's slash as a dash), so that
// tests running side by side keep their files apart.
inline std::string TestFileName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "suite";
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// Runs the program for `frames` fixed steps with the given options and reads its last frame,
// kept as <output dir>/<name>.png; none when it failed. Written under a name of this process's
// own and then moved into place, so that a test running beside this one never reads half a
// picture.
inline std::optional<Picture> Screenshot(const std::string& name, int frames, const std::string& options) {
    const std::string kept = std::string(VISUAL_OUTPUT_DIR) + "/" + name + ".png";
    const std::string path = std::string(VISUAL_OUTPUT_DIR) + "/" + name + "." + std::to_string(::getpid()) + ".png";
    const std::string command = std::string(kProgramEnvironment) + XVFB_RUN +
                                " -a -s '-screen 0 1080x1920x24' " + WOBBLY_BINARY + " --screenshot '" + path +
                                "' --frames " + std::to_string(frames) + " " + options + " 2>/dev/null";
    // A virtual display can fail to start when another one starts at the same moment on the
    // same machine; a program that really fails does so every time.
    bool ran = false;
    for (int attempt = 0; attempt < 3 && !ran; ++attempt) ran = std::system(command.c_str()) == 0;
    if (!ran) return std::nullopt;
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (data == nullptr) return std::nullopt;
    picture.rgba.assign(data, data + std::size_t(picture.width) * std::size_t(picture.height) * 4);
    stbi_image_free(data);
    std::rename(path.c_str(), kept.c_str());
    return picture;
}

inline std::string PressAt(Vec2 p, int frame, int holdFrames) {
    return "--press " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(frame) + "," +
           std::to_string(holdFrames);
}

// A box the camera may see: a block's visible column.
struct Box {
    Vec3 min, max;
    int value;
};

// The value of the first box along the ray, if any.
inline std::optional<int> FirstHit(const engine::Ray& ray, const std::vector<Box>& boxes) {
    float best = std::numeric_limits<float>::max();
    std::optional<int> value;
    for (const Box& box : boxes) {
        float enter = 0.0f, leave = std::numeric_limits<float>::max();
        bool hit = true;
        for (int axis = 0; axis < 3 && hit; ++axis) {
            const float d = ray.direction[axis], o = ray.origin[axis];
            if (std::abs(d) < 1e-7f) {
                hit = o >= box.min[axis] && o <= box.max[axis];
                continue;
            }
            float t0 = (box.min[axis] - o) / d, t1 = (box.max[axis] - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            hit = enter <= leave;
        }
        if (hit && enter < best) best = enter, value = box.value;
    }
    return value;
}

// Colours compared by their hue and saturation: shading makes them lighter or darker.
inline Vec3 Chroma(Color c) {
    const float top = std::max({c.r, c.g, c.b, 1e-3f});
    return Vec3(c) / top;
}

// The index in the palette whose colour the seen one is closest to.
inline int NearestIndex(Color seen, const std::vector<Color>& palette) {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const float d = glm::length(Chroma(seen) - Chroma(palette[i]));
        if (d < bestDistance) bestDistance = d, best = int(i);
    }
    return best;
}

}  // namespace visual
