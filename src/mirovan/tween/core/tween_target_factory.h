// Picks the target of a tween by TargetType: one creator per target class, each answering none when its
// class cannot drive the kind of value T or the node lacks the component it needs. A tween has its target
// made in place inside its own storage (no separate heap block to chase on every frame) and owns it.
#pragma once

#include <array>
#include <memory>
#include <type_traits>
#include <variant>

#include "mirovan/tween/core/targets.h"
#include "mirovan/tween/core/tween_target.h"

namespace Mirovan::Tween {

// The name of a kind of value in messages ("a move tween").
template <class T>
constexpr const char* TweenKindName() {
    if constexpr (std::is_same_v<T, TweenMoveData>)
        return "move";
    else if constexpr (std::is_same_v<T, TweenRotationData>)
        return "rotation";
    else if constexpr (std::is_same_v<T, TweenScaleData>)
        return "scale";
    else if constexpr (std::is_same_v<T, TweenFadeData>)
        return "fade";
    else if constexpr (std::is_same_v<T, TweenColorData>)
        return "color";
    else if constexpr (std::is_same_v<T, TweenAnimData>)
        return "sprite animation";
    else if constexpr (std::is_same_v<T, TweenNumberData>)
        return "number";
    else
        return "value";
}

template <class T>
class TweenTargetFactory {
public:
    using CreateTweenTarget = std::unique_ptr<ITweenTarget<T>> (*)(platform::SceneNode* node);

    TweenTargetFactory()
        : m_targets{&CreateTarget<TargetImage>, &CreateTarget<TargetFadeGroup>, &CreateTarget<TargetNodeRect>,
                    &CreateTarget<TargetText>} {}

    // The target for the node, or none (unsupported kind, missing component, no node).
    std::unique_ptr<ITweenTarget<T>> Create(TargetType targetType, platform::SceneNode* node) const {
        const auto i = static_cast<size_t>(targetType);
        if (!node || i >= m_targets.size()) return nullptr;
        return m_targets[i](node);
    }

    // Room for any one target, held inside the tween that drives it.
    using Storage = std::variant<std::monostate, TargetImage, TargetFadeGroup, TargetNodeRect, TargetText>;

    // Makes the target for the node in storage and answers it, or leaves storage empty and answers none
    // (unsupported kind, missing component, no node).
    static ITweenTarget<T>* Emplace(TargetType targetType, platform::SceneNode* node, Storage& storage) {
        storage.template emplace<std::monostate>();
        if (!node) return nullptr;
        switch (targetType) {
            case TargetType::Image:
                return EmplaceTarget<TargetImage>(node, storage);
            case TargetType::FadeGroup:
                return EmplaceTarget<TargetFadeGroup>(node, storage);
            case TargetType::NodeRect:
                return EmplaceTarget<TargetNodeRect>(node, storage);
            case TargetType::Text:
                return EmplaceTarget<TargetText>(node, storage);
        }
        return nullptr;
    }

    // Whether the target class of this type can drive values of kind T at all.
    static constexpr bool Supports(TargetType targetType) {
        switch (targetType) {
            case TargetType::Image:
                return std::is_base_of_v<ITweenTarget<T>, TargetImage>;
            case TargetType::FadeGroup:
                return std::is_base_of_v<ITweenTarget<T>, TargetFadeGroup>;
            case TargetType::NodeRect:
                return std::is_base_of_v<ITweenTarget<T>, TargetNodeRect>;
            case TargetType::Text:
                return std::is_base_of_v<ITweenTarget<T>, TargetText>;
        }
        return false;
    }

private:
    template <class Target>
    static std::unique_ptr<ITweenTarget<T>> CreateTarget(platform::SceneNode* node) {
        if constexpr (std::is_base_of_v<ITweenTarget<T>, Target>) {
            auto target = std::make_unique<Target>(node);
            if (!target->HasComponent()) return nullptr;
            return target;
        } else {
            return nullptr;
        }
    }

    template <class Target>
    static ITweenTarget<T>* EmplaceTarget(platform::SceneNode* node, Storage& storage) {
        if constexpr (std::is_base_of_v<ITweenTarget<T>, Target>) {
            Target& target = storage.template emplace<Target>(node);
            if (target.HasComponent()) return &target;
            storage.template emplace<std::monostate>();
        }
        return nullptr;
    }

    std::array<CreateTweenTarget, 4> m_targets;
};

}  // namespace Mirovan::Tween
