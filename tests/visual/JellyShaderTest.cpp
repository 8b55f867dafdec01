// The jelly deformation as the shader draws it: one block body seen from the side, rendered
// off screen with the real renderer and compared pixel by pixel with its rest shape.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "frontends/gl/MeshNames.h"
#include "frontends/gl/Renderer.h"

namespace {

using frontends::gl::JellyParams;
using frontends::gl::RenderFrame;

// Each test builds a one-block frame, submits it to the renderer, reads the pixels back and
// thresholds them into a Silhouette; the checks then compare outlines and leave shading out. The
// GL context and the renderer are static members shared by the suite, so the context is opened
// before the renderer is initialised and closed after it is gone. kSize is the side of the square
// target in pixels, and the indexing in Silhouette depends on the same value.
constexpr int kSize = 200;

// A hidden window for the context, and an off-screen target so no window system owns pixels.
class OffscreenGl {
public:
    // On failure the comma expression stores the reason in `error` and yields false. On success
    // the context is current and the new framebuffer is left bound.
    bool Open(std::string& error) {
        if (glfwInit() != GLFW_TRUE) return error = "no window system", false;
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window_ = glfwCreateWindow(64, 64, "jelly test", nullptr, nullptr);
        if (window_ == nullptr) return error = "no GLES 3 context", false;
        glfwMakeContextCurrent(window_);
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return error = "no framebuffer", false;
        return true;
    }
    ~OffscreenGl() {
        // Without a window there is no context and no GL object to delete. Otherwise the deletes
        // must come before the window goes, because they need its context.
        if (window_ == nullptr) return;
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, buffers_);
        glfwDestroyWindow(window_);
        glfwTerminate();
    }

private:
    GLFWwindow* window_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {0, 0};
};

// Which pixels the body covers, from the bottom row up.
struct Silhouette {
    // Row by row, kSize * kSize entries: pixel (3, 2) is entry 2 * 200 + 3 = 403.
    std::vector<bool> covered;

    bool At(int x, int y) const { return covered[std::size_t(y * kSize + x)]; }
    int Count() const { return int(std::count(covered.begin(), covered.end(), true)); }
    // Counts pixels covered in exactly one of the two, walking this one's length, so both must
    // have the same size.
    int Differences(const Silhouette& other) const {
        int n = 0;
        for (std::size_t i = 0; i < covered.size(); ++i) n += covered[i] != other.covered[i];
        return n;
    }
    // Scans down from the highest row and stops at the first covered pixel; an empty picture gives
    // -1.
    int TopRow() const {
        for (int y = kSize - 1; y >= 0; --y)
            for (int x = 0; x < kSize; ++x)
                if (At(x, y)) return y;
        return -1;
    }
    // Counts the covered pixels of a row, not the distance between its ends, so a gap does not add
    // to the width.
    int WidestRow() const {
        int widest = 0;
        for (int y = 0; y < kSize; ++y) {
            int w = 0;
            for (int x = 0; x < kSize; ++x) w += At(x, y);
            widest = std::max(widest, w);
        }
        return widest;
    }
    // Mean x of the covered pixels in the rows from `from` upwards.
    float MeanXAbove(int from) const {
        float sum = 0;
        int n = 0;
        for (int y = from; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (At(x, y)) sum += float(x), ++n;
        // With nothing covered the result is 0 instead of a division by zero.
        return n ? sum / float(n) : 0.0f;
    }
};

// A failed set-up is remembered as a null renderer_ with its reason in error_, which SetUp then
// reports as a failure of the test about to run.
class JellyShader : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gl_ = std::make_unique<OffscreenGl>();
        renderer_ = std::make_unique<frontends::gl::Renderer>();
        // The || stops at the first failure: Init runs only once a context is open, and error_
        // keeps the reason of the step that failed.
        if (!gl_->Open(error_) || !renderer_->Init(WOBBLY_ASSETS_DIR, error_)) renderer_.reset();
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the context it was initialised in still exists.
        renderer_.reset();
        gl_.reset();
    }
    void SetUp() override { ASSERT_TRUE(renderer_) << error_; }

    // The camera looks at the body from +x, level with its middle; +z shows to the left.
    static RenderFrame Frame(const JellyParams& params, bool jelly = true) {
        RenderFrame frame;
        frame.hasCamera = true;
        frame.camera.position = {7.0f, 1.3f, 0.0f};
        frame.camera.view = glm::lookAt(frame.camera.position, {0.0f, 1.3f, 0.0f}, {0.0f, 1.0f, 0.0f});
        // The aspect of 1 matches the square target. At a distance of 7 the view is 2 * 7 *
        // tan(17.5°), about 4.4 units high, so one unit at the body's middle covers about 45
        // pixels.
        frame.camera.projection = glm::perspective(glm::radians(35.0f), 1.0f, 0.3f, 50.0f);
        frame.camera.background = {0.0f, 0.0f, 0.0f, 1.0f};
        frontends::gl::MeshItem body;
        body.mesh = frontends::gl::kMeshJellyBlock;
        body.color = {0.3f, 0.7f, 1.0f, 1.0f};
        body.jelly = jelly;
        body.params = params;
        body.clipBelowBase = true;
        frame.meshes.push_back(body);
        return frame;
    }

    static Silhouette Draw(const RenderFrame& frame) {
        renderer_->Submit(frame, kSize, kSize);
        const std::vector<unsigned char> pixels = renderer_->ReadPixels(kSize, kSize);
        Silhouette s;
        s.covered.resize(std::size_t(kSize) * kSize);
        // The background is black and adds up to 0, while the body's plain colour would give about
        // 2.0 * 255 = 510. A threshold of 60 leaves room for dark shading; alpha is left out of
        // the sum.
        for (std::size_t i = 0; i < s.covered.size(); ++i)
            s.covered[i] = pixels[i * 4] + pixels[i * 4 + 1] + pixels[i * 4 + 2] > 60;
        return s;
    }

    // Sets the wave's position alone: the cases below sweep y from 1 at the start to -1 at the
    // end.
    static JellyParams Wave(float y) {
        JellyParams p;
        p.offset = {0.0f, y, 0.0f, 0.0f};
        return p;
    }
    static JellyParams Lean(float angle, glm::vec3 axis) {
        JellyParams p;
        p.angle = angle;
        p.rotationAxis = glm::vec4(axis, 0.0f);
        return p;
    }

    static std::unique_ptr<OffscreenGl> gl_;
    static std::unique_ptr<frontends::gl::Renderer> renderer_;
    static std::string error_;
};

std::unique_ptr<OffscreenGl> JellyShader::gl_;
std::unique_ptr<frontends::gl::Renderer> JellyShader::renderer_;
std::string JellyShader::error_;

// Rounding may move a pixel or two on the edge; a deformation moves hundreds.
constexpr int kSameShape = 12;
constexpr int kVisiblyDeformed = 150;

TEST_F(JellyShader, RestsUndeformedAtZeroAngleAndAtBothEndsOfTheWave) {
    const Silhouette rigid = Draw(Frame({}, false));
    // Two empty pictures would also match, so at least 5% of the 40000 pixels must be covered
    // before any comparison counts.
    ASSERT_GT(rigid.Count(), 2000) << "the body is in view";
    struct Case {
        const char* what;
        JellyParams params;
    };
    // A sweep from 1 to -1 in 0.25 s moves y by 8 a second. Stopping one 60 fps frame short leaves
    // y at about -0.87, and a last write at 0.2 s leaves it at -0.6. Both must already look like
    // the rest shape, or a block would stay bent after its wave.
    const Case cases[] = {
        {"never written", JellyParams{}},
        {"wave start y = 1", Wave(1.0f)},
        {"wave end y = -1", Wave(-1.0f)},
        {"wave's last write at 60 fps", Wave(-1.0f + 2.0f * (1.0f / 60.0f) / 0.25f)},
        {"wave's last write at 10 fps", Wave(1.0f - 2.0f * 0.2f / 0.25f)},
        {"angle 0 with an axis", Lean(0.0f, {1.0f, 0.0f, 0.0f})},
    };
    for (const Case& c : cases) EXPECT_LE(Draw(Frame(c.params)).Differences(rigid), kSameShape) << c.what;
}

TEST_F(JellyShader, WaveSquashesTheBodyMidwayThroughItsSweep) {
    // Rest is drawn here with jelly on and default parameters, a shape the previous test ties to
    // the rigid body.
    const Silhouette rest = Draw(Frame({}));
    for (float y : {0.6f, 0.2f, -0.2f}) {
        const Silhouette mid = Draw(Frame(Wave(y)));
        EXPECT_GT(mid.Differences(rest), kVisiblyDeformed) << "y = " << y;
        EXPECT_GT(mid.WidestRow(), rest.WidestRow()) << "bulges at y = " << y;
        EXPECT_LT(mid.TopRow(), rest.TopRow()) << "its top is pressed down at y = " << y;
    }
}

TEST_F(JellyShader, AngleLeansTheTopAcrossItsAxisAndKeepsTheBase) {
    const Silhouette rest = Draw(Frame({}));
    // Keeps to the top of the body, where a bend moves it furthest: if the rest shape ends at row
    // 150, the mean is taken from row 110 up.
    const int upperRows = rest.TopRow() - 40;
    // About +x the top leans towards +z, which this camera shows to the left.
    const Silhouette forward = Draw(Frame(Lean(2.0f, {1.0f, 0.0f, 0.0f})));
    // The opposite axis must lean the opposite way, which catches a shader that ignores the axis's
    // sign.
    const Silhouette back = Draw(Frame(Lean(2.0f, {-1.0f, 0.0f, 0.0f})));
    EXPECT_GT(forward.Differences(rest), kVisiblyDeformed);
    EXPECT_LT(forward.MeanXAbove(upperRows), rest.MeanXAbove(upperRows) - 5.0f);
    EXPECT_GT(back.MeanXAbove(upperRows), rest.MeanXAbove(upperRows) + 5.0f);
    // The lean is a bend from the base: the bottom rows barely move.
    const int baseRow = [&] {
        // Finds the lowest covered row and goes three rows up, clear of the bottom edge where
        // rounding can flip pixels.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (rest.At(x, y)) return y + 3;
        return 0;
    }();
    int baseChanges = 0;
    for (int x = 0; x < kSize; ++x) baseChanges += forward.At(x, baseRow) != rest.At(x, baseRow);
    EXPECT_LE(baseChanges, 3);
    // A larger angle leans further.
    const Silhouette slight = Draw(Frame(Lean(0.5f, {1.0f, 0.0f, 0.0f})));
    // Left is the smaller x, so the lesser lean must keep the larger mean.
    EXPECT_GT(slight.MeanXAbove(upperRows), forward.MeanXAbove(upperRows));
}

}  // namespace
