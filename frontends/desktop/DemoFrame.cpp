// A 5 x 5 board of blocks with links, a few labels and a bar, drawn straight from values.
#include "frontends/desktop/DemoFrame.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace frontends::desktop {

namespace {

// Indexed by value - 1, so value 1 takes the first entry and value 10 the last.
const engine::Color kColors[10] = {
    {0.96f, 0.42f, 0.42f, 1}, {0.98f, 0.62f, 0.29f, 1}, {0.99f, 0.84f, 0.33f, 1}, {0.55f, 0.83f, 0.38f, 1},
    {0.27f, 0.78f, 0.66f, 1}, {0.31f, 0.67f, 0.95f, 1}, {0.47f, 0.49f, 0.93f, 1}, {0.71f, 0.45f, 0.9f, 1},
    {0.95f, 0.45f, 0.75f, 1}, {1.0f, 0.8f, 0.2f, 1},
};

// Indexed [row][column]. Row 0 lies at z = -2, the edge nearest the camera, and column 0 at x =
// -1.75.
const int kValues[5][5] = {
    {1, 2, 2, 3, 1}, {4, 1, 5, 3, 2}, {4, 6, 7, 8, 2}, {9, 6, 1, 3, 3}, {2, 5, 5, 4, 10},
};

}  // namespace

// Fills one frame by value, with no scene behind it: camera, board, then tile, block and links per
// cell, then particles, then UI. Only the centre block's offset depends on time, so equal
// arguments give an equal frame. The height must not be zero, because the aspect ratio divides by
// it.
gl::RenderFrame DemoFrame(int width, int height, double time) {
    gl::RenderFrame frame;
    frame.hasCamera = true;
    const engine::Vec3 eye(0.25f, 12.0f, -5.2f);
    frame.camera.position = eye;
    frame.camera.view = glm::lookAt(eye, engine::Vec3(0.25f, 0.0f, 0.45f), engine::Vec3(0, 1, 0));
    frame.camera.projection = glm::perspective(glm::radians(42.0f), float(width) / float(height), 0.3f, 100.0f);
    frame.camera.background = {0.16f, 0.17f, 0.27f, 1};

    gl::MeshItem board;
    board.mesh = "Board";
    // The tile centres run from -1.75 to 2.25 in x and from -2 to 2 in z, so the board's middle is
    // x = 0.25, z = 0. The camera's eye and target use the same x.
    board.model = glm::scale(glm::translate(engine::Mat4(1), {0.25f, 0, 0}), {5.5f, 1, 5.5f});
    board.color = {0.27f, 0.29f, 0.42f, 1};
    frame.meshes.push_back(board);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            const engine::Vec3 tile(-1.75f + float(c), 0, -2.0f + float(r));
            gl::MeshItem t;
            t.mesh = "Tile";
            t.model = glm::translate(engine::Mat4(1), tile);
            t.color = {0.36f, 0.38f, 0.53f, 1};
            t.gloss = 0.1f;
            frame.meshes.push_back(t);
            const int value = kValues[r][c];
            gl::MeshItem b;
            b.mesh = "JellyBlock";
            // A block sinks a quarter unit for each step its value is below 10: value 10 stands at
            // height 0, value 7 at -0.75, value 1 at -2.25. clipBelowBase with baseY 0 goes with
            // this, as the sunk part would otherwise reach under the board.
            b.model = glm::translate(engine::Mat4(1), tile + engine::Vec3(0, float(value - 10) * 0.25f, 0));
            b.color = kColors[(value - 1) % 10];
            b.jelly = true;
            b.castsShadow = true;
            b.baseY = 0;
            b.clipBelowBase = true;
            if (c == 2 && r == 2) {
                // Falls from 1 towards -1 in each second and then jumps back: 0.25 s gives 0.5,
                // 0.5 s gives 0.
                b.params.offset = {0, float(1.0 - std::fmod(time, 1.0) * 2.0), 0, 0};
            }
            if (c == 4 && r == 0) {
                b.params.angle = 2.0f;
                b.params.rotationAxis = {1, 0, 0, 0};
            }
            frame.meshes.push_back(b);
            // Links to the right and up where the neighbour is equal.
            if (c + 1 < 5 && kValues[r][c + 1] == value) {
                gl::MeshItem l;
                l.mesh = "Link";
                // Half a tile to the right and sunk as deep as the two blocks it joins. The 2s in
                // columns 1 and 2 of row 0 get a link at (-0.25, -2, -2).
                l.model = glm::translate(engine::Mat4(1), tile + engine::Vec3(0.5f, float(value - 10) * 0.25f, 0));
                l.color = b.color;
                l.clipBelowBase = true;
                frame.meshes.push_back(l);
            }
            if (r + 1 < 5 && kValues[r + 1][c] == value) {
                gl::MeshItem l;
                l.mesh = "Link";
                // The turn applies first, about the link's own centre, and takes its x axis to +z;
                // the move then sets it between the rows. Swapping the two would swing the link
                // round the world origin.
                l.model = glm::rotate(
                    glm::translate(engine::Mat4(1), tile + engine::Vec3(0, float(value - 10) * 0.25f, 0.5f)),
                    glm::radians(-90.0f), engine::Vec3(0, 1, 0));
                l.color = b.color;
                l.clipBelowBase = true;
                frame.meshes.push_back(l);
            }
        }
    // Sixteen steps of 0.3927 make one full turn, so the ring closes without a doubled particle.
    // It circles the centre tile at (0.25, 0, 0), and kColors[6] is the colour of the 7 that
    // stands there.
    for (int i = 0; i < 16; ++i) {
        const float a = float(i) * 0.3927f;
        frame.particles.push_back({{0.25f + std::cos(a) * 0.8f, 1.8f + std::sin(a * 2) * 0.2f, std::sin(a) * 0.8f},
                                   0.22f,
                                   kColors[6]});
    }
    const float w = float(width), h = float(height);
    // UI lengths are given for a display 1920 high and scaled by height alone; at 960 high, s is
    // 0.5. Width only stretches or centres items.
    const float s = h / 1920.0f;
    gl::UiItem panel;
    panel.rect = {40 * s, h - 230 * s, w - 80 * s, 170 * s};
    panel.color = {0.1f, 0.1f, 0.18f, 0.55f};
    panel.cornerRadius = 40 * s;
    frame.ui.push_back(panel);
    gl::UiItem level;
    level.kind = gl::UiItem::Kind::Text;
    // Panel, number and track share one middle line, h - 145 * s, so moving one of them means
    // moving the others.
    level.rect = {80 * s, h - 200 * s, 200 * s, 110 * s};
    level.text = "7";
    level.fontSize = 96 * s;
    level.color = {1, 0.85f, 0.3f, 1};
    frame.ui.push_back(level);
    gl::UiItem track;
    track.rect = {300 * s, h - 165 * s, w - 380 * s, 40 * s};
    track.color = {0, 0, 0, 0.3f};
    track.cornerRadius = 20 * s;
    frame.ui.push_back(track);
    // Copied after the track is complete, so the fill keeps its place, height and corners and only
    // gets shorter: on 1080 x 1920 the track is 700 wide and the bar 434.
    gl::UiItem bar = track;
    bar.rect.width *= 0.62f;
    bar.color = {0.55f, 0.83f, 0.38f, 1};
    frame.ui.push_back(bar);
    gl::UiItem title;
    title.kind = gl::UiItem::Kind::Text;
    title.rect = {0, 180 * s, w, 120 * s};
    title.text = "Tap a block to merge!";
    title.fontSize = 72 * s;
    frame.ui.push_back(title);
    gl::UiItem button;
    button.rect = {w * 0.5f - 260 * s, 50 * s, 520 * s, 120 * s};
    button.color = {0.98f, 0.62f, 0.29f, 1};
    button.cornerRadius = 60 * s;
    frame.ui.push_back(button);
    // The copy carries over the text kind, and the button's rectangle makes both share one box. It
    // is pushed after the button, as the bar is after its track.
    gl::UiItem label = title;
    label.rect = button.rect;
    label.text = "PLAY";
    label.fontSize = 64 * s;
    frame.ui.push_back(label);
    return frame;
}

}  // namespace frontends::desktop
