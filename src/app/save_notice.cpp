/*
 * Watches the serializer's count of failed saves each frame and, the first time it is not 0,
 * builds a small canvas in code with a dark strip and a line of text. The banner's handle and age
 * live here between frames, so Update must keep being called for the banner to go away.
 */
#include "app/save_notice.h"

#include <memory>

#include "mirovan/core/find_system.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace Luntor::Kivo {

namespace {

int FailedSaves() {
    // Without a persister registry the count is 0, so no notice comes up.
    auto* persisters = Mirovan::Core::FindSystem<Mirovan::Serialization::GamePersisters>();
    return persisters ? persisters->Serializer().FailedSaves() : 0;
}

}  // namespace

std::string SaveNotice::Text() const {
    return "Play cannot be kept: the game cannot write to " + m_dataFolder;
}

void SaveNotice::Update(platform::World& world, float dt) {
    if (platform::SceneNode* banner = m_banner.Get()) {
        m_age += dt;
        if (m_age >= kShownFor) banner->Destroy();
        return;
    }
    // The flag is never cleared, so later failures bring no second banner, even after the first is
    // destroyed.
    if (m_shown || FailedSaves() == 0) return;
    m_shown = true;
    auto canvas = std::make_unique<platform::SceneNode>(kNodeName);
    auto* scaler = canvas->AddComponent<platform::ScreenScaler>();
    scaler->referenceResolution = {1280.f, 720.f};
    platform::SceneNode* panel = canvas->CreateChild("Panel");
    // Along the top edge, the width of the screen less a margin.
    panel->Rect().SetAnchorMin({0.f, 1.f});
    panel->Rect().SetAnchorMax({1.f, 1.f});
    panel->Rect().SetPivot({0.5f, 1.f});
    // Both anchors lie on the top edge, so 56 is the height itself, while the width is the
    // parent's less 40: 1240 units on a canvas 1280 wide, 20 clear on each side.
    panel->Rect().SetSizeDelta({-40.f, 56.f});
    panel->Rect().SetAnchoredPosition({0.f, -12.f});
    auto* back = panel->AddComponent<platform::ImageView>();
    back->color = {0.15f, 0.15f, 0.2f, 0.85f};
    back->pointerTarget = false;
    platform::SceneNode* line = panel->CreateChild("Text");
    line->Rect().SetAnchorMin({0.f, 0.f});
    line->Rect().SetAnchorMax({1.f, 1.f});
    line->Rect().SetSizeDelta({-24.f, 0.f});
    auto* label = line->AddComponent<platform::TextLabel>();
    label->text = Text();
    label->fontSize = 22.f;
    label->color = {1.f, 1.f, 1.f, 1.f};
    platform::SceneNode* root = world.AddRoot(std::move(canvas));
    world.KeepAcrossLoads(root);
    m_banner = root->Handle();
    m_age = 0.f;
}

}  // namespace Luntor::Kivo
