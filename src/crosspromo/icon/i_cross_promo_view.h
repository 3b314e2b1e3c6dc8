// What the cross-promotion manager drives in each of its views (the banner strip and the popup).
#pragma once

namespace CrossPromo {

class CrossPromoPersister;

class ICrossPromoView {
public:
    virtual ~ICrossPromoView() = default;
    virtual bool IsVisible() const = 0;
    virtual void InitView(CrossPromoPersister* persister, bool hideAdText) = 0;
    // After `delay` whole seconds (0: at once).
    virtual void Show(int delay) = 0;
    virtual void Hide() = 0;
    virtual void UpdateView(float dt) = 0;
    // One of the view's icons was pressed (its link is already on its way).
    virtual void OnIconPress() = 0;
};

}  // namespace CrossPromo
