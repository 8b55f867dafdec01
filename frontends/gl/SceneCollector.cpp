// Scene reading: the 3D world from the main camera's point of view, then the UI over it.
#include "frontends/gl/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "frontends/gl/MeshNames.h"
#include "frontends/gl/UiCollector.h"

namespace frontends::gl {

namespace {

// World height of the board's surface. ReadRenderer copies it into each item's baseY, and
// clipBelowBase says whether the item is cut there.
constexpr float kBoardPlaneY = 0.0f;

// With no main camera this returns early and hasCamera stays as the frame was built, which makes
// CollectFrame leave out meshes and particles.
void CollectCamera(engine::Scene& scene, RenderFrame& frame) {
    const engine::Camera* camera = engine::Camera::main(scene);
    if (camera == nullptr) return;
    frame.hasCamera = true;
    frame.camera.view = camera->viewMatrix();
    frame.camera.projection = camera->projectionMatrix();
    frame.camera.position = camera->transform().position();
    frame.camera.background = camera->backgroundColor();
    frame.camera.drawArea = camera->drawArea();
}

// The first active light in the scene's order wins and ends the search; further lights are
// ignored. If none is active, the frame keeps the light it was built with.
void CollectLight(engine::Scene& scene, RenderFrame& frame) {
    for (const engine::Light* light : scene.ObjectsOfType<engine::Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        // Negated because the light's direction runs from the light outwards, while the frame
        // wants the way back to it.
        frame.light.towardsLight = -light->direction();
        frame.light.color = engine::Vec3(light->color()) * light->intensity();
        return;
    }
}

MeshItem ReadRenderer(const engine::MeshRenderer& renderer, const engine::Material& material) {
    MeshItem item;
    item.mesh = renderer.mesh();
    item.model = renderer.localToWorldMatrix();
    item.color = material.color();
    // Either sign is enough: a jelly block with another shader still deforms, and so does another
    // mesh with the jelly shader.
    item.jelly = material.shader() == kShaderJelly || item.mesh == kMeshJellyBlock;
    item.clipBelowBase = item.jelly || item.mesh == kMeshLink;
    item.baseY = kBoardPlaneY;
    // Links may share the bodies' jelly material; only bodies throw a blob.
    item.castsShadow = item.jelly && item.mesh != kMeshLink;
    item.gloss = item.jelly ? 0.35f : 0.12f;
    if (item.jelly) {
        item.params.angle = material.GetFloat("_Angle");
        item.params.rotationAxis = material.GetVector("_RotationAxis");
        // A body whose wave never ran rests at the start of its sweep.
        if (material.HasVector("_Offset")) item.params.offset = material.GetVector("_Offset");
        // Material values are floats, so rounding keeps a stored 2.9999 as 3 where a plain cast
        // would give 2. A link sharing a body's material skips this and carries no number.
        if (item.castsShadow) item.number = static_cast<int>(std::lround(material.GetFloat(kNumberParameter)));
        item.precious = material.GetFloat(kPreciousParameter);
        // The flag is stored as a float, so anything above 0.5 counts as on.
        item.outline = item.castsShadow && material.GetFloat(kOutlineParameter) > 0.5f;
    }
    return item;
}

void CollectMeshes(engine::Scene& scene, RenderFrame& frame) {
    for (const engine::MeshRenderer* meshRenderer : scene.ObjectsOfType<engine::MeshRenderer>()) {
        if (!meshRenderer->isActiveAndEnabled()) continue;
        const engine::Material* material = meshRenderer->drawnMaterial();
        if (material == nullptr) continue;
        frame.meshes.push_back(ReadRenderer(*meshRenderer, *material));
    }
}

void CollectParticles(engine::Scene& scene, RenderFrame& frame) {
    for (const engine::ParticleSystem* system : scene.ObjectsOfType<engine::ParticleSystem>()) {
        if (!system->isActiveAndEnabled()) continue;
        for (const engine::Particle& p : system->particles()) {
            // Also keeps a zero lifetime out of the division below.
            if (p.lifetime <= 0.0f || p.age >= p.lifetime) continue;
            // Example: age 1.6 of lifetime 2 gives life 0.8 and fade 0.5, so alpha is halved and
            // size is multiplied by 0.75. At the very end alpha nears 0 but size only halves.
            const float life = p.age / p.lifetime;
            // They shrink and fade over the last part of their life instead of popping out.
            const float fade = 1.0f - std::clamp((life - 0.6f) / 0.4f, 0.0f, 1.0f);
            engine::Color color = p.color;
            color.a *= fade;
            frame.particles.push_back({p.position, p.size * (0.5f + 0.5f * fade), color});
        }
    }
}

}  // namespace

// The camera must be read first, since hasCamera decides whether the world is collected. The UI is
// collected either way, so canvases reach the frame even in a scene without a camera.
RenderFrame CollectFrame(engine::Scene& scene, int framebufferWidth, int framebufferHeight) {
    RenderFrame frame;
    CollectCamera(scene, frame);
    CollectLight(scene, frame);
    if (frame.hasCamera) {
        CollectMeshes(scene, frame);
        CollectParticles(scene, frame);
    }
    CollectUi(scene, frame, framebufferWidth, framebufferHeight);
    return frame;
}

}  // namespace frontends::gl
