// Materials shared between renderers and copied for one renderer on first access.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Scene;
using engine::Vec4;

// Drives two renderers that start with one shared material and checks which of them sees a change.
// The constructor body can already use the scene and the shared material, because members are
// initialised before it runs. Calling material() on a renderer gives it a copy of its own, while
// drawnMaterial() reports what it currently draws with and makes no copy. The tests therefore look
// through drawnMaterial() wherever the act of looking must not change the result.
struct TwoRenderers : ::testing::Test {
    TwoRenderers() {
        shared->SetFloat("_Angle", 0.5f);
        a = &scene.CreateObject("a").AddComponent<MeshRenderer>("RoundedBox", shared);
        b = &scene.CreateObject("b").AddComponent<MeshRenderer>("RoundedBox", shared);
    }
    Scene scene;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Jelly", Color(1.0f));
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(TwoRenderers, WritingOneRenderersMaterialLeavesTheOthersAlone) {
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->drawnMaterial(), shared.get());

    // The first material() call makes the copy; the second must return that same copy, or the
    // colour set here would be lost.
    a->material().SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    a->material().SetVector("_Offset", Vec4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_NE(a->drawnMaterial(), shared.get());
    EXPECT_EQ(&a->material(), a->drawnMaterial()) << "the copy is made once and kept";
    EXPECT_EQ(a->material().shader(), "Jelly");
    EXPECT_FLOAT_EQ(a->material().GetFloat("_Angle"), 0.5f) << "the copy starts as the shared material";
    EXPECT_EQ(a->material().GetVector("_Offset"), Vec4(0.0f, 1.0f, 0.0f, 0.0f));

    EXPECT_EQ(b->drawnMaterial()->color(), Color(1.0f));
    EXPECT_FALSE(b->drawnMaterial()->HasVector("_Offset"));
    EXPECT_EQ(shared->color(), Color(1.0f));
    EXPECT_EQ(a->sharedMaterial(), shared) << "the shared material is never the copy";

    // A late change to the shared material reaches b, which still draws with it, but not a, whose
    // copy keeps 0.5.
    shared->SetFloat("_Angle", 2.0f);
    EXPECT_FLOAT_EQ(b->drawnMaterial()->GetFloat("_Angle"), 2.0f);
    EXPECT_FLOAT_EQ(a->drawnMaterial()->GetFloat("_Angle"), 0.5f);
}

TEST_F(TwoRenderers, ReplacingTheSharedMaterialDropsTheCopy) {
    a->material().SetFloat("_Angle", 3.0f);
    auto other = std::make_shared<Material>("Unlit");
    a->SetSharedMaterial(other);
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->drawnMaterial(), other.get());
    // This call makes a new copy, now from the replacement, so the shader is the new one.
    EXPECT_EQ(a->material().shader(), "Unlit");
}

TEST(Material, ParametersReadAsZeroUntilSetAndKeepTheirOrder) {
    Material m;
    EXPECT_FALSE(m.HasFloat("_Angle"));
    EXPECT_EQ(m.GetFloat("_Angle"), 0.0f);
    EXPECT_EQ(m.GetVector("_RotationAxis"), Vec4(0.0f));
    m.SetFloat("_B", 1.0f);
    m.SetFloat("_A", 2.0f);
    // Setting _B again overwrites its value in place: two entries remain, and _B stays ahead of
    // _A.
    m.SetFloat("_B", 3.0f);
    ASSERT_EQ(m.floats().size(), 2u);
    EXPECT_EQ(m.floats()[0].first, "_B");
    EXPECT_EQ(m.floats()[0].second, 3.0f);
    EXPECT_EQ(m.floats()[1].first, "_A");
}

TEST(MeshRenderer, WithoutASharedMaterialGetsADefaultCopy) {
    Scene scene;
    auto& r = scene.CreateObject("r").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.drawnMaterial(), nullptr);
    r.material().SetColor(Color(0.5f));
    EXPECT_EQ(r.drawnMaterial()->color(), Color(0.5f));
}

}  // namespace
