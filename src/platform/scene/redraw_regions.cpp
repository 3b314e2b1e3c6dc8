#include "platform/scene/redraw_regions.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/scene/display.h"
#include "platform/scene/draw_look.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/world.h"

namespace platform {

namespace {

// Below half a step of the renderer's 8-bit alpha nothing lands (a hair under it still counts as drawn).
bool Shows(float alpha) {
    return std::clamp(alpha, 0.f, 1.f) * 255.f >= 0.49f;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Pixels the box of two adds beyond the two themselves (negative when they overlap).
int64_t Waste(const PixelRect& a, const PixelRect& b) {
    return Union(a, b).Area() - a.Area() - b.Area();
}

// Two boxes this close are drawn as one: a pass over the drawables costs more than these few pixels.
constexpr int64_t kMergeSlack = 32 * 32;
// More damage than this is taken as one box before merging (merging is quadratic in the count).
constexpr size_t kMostToMerge = 64;

// Merges every pair that overlaps, or whose box wastes little, until none is left.
void MergeNear(std::vector<PixelRect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (Overlap(rects[i], rects[j]) || Waste(rects[i], rects[j]) <= kMergeSlack) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
}

}  // namespace

std::vector<PixelRect> MergeRegions(std::vector<PixelRect> rects, size_t most) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.Empty(); }),
                rects.end());
    if (rects.size() > kMostToMerge) {
        PixelRect all = rects.front();
        for (const PixelRect& r : rects) all = Union(all, r);
        return {all};
    }
    MergeNear(rects);
    while (rects.size() > std::max<size_t>(most, 1)) {
        size_t bi = 0, bj = 1;
        int64_t best = Waste(rects[0], rects[1]);
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (const int64_t w = Waste(rects[i], rects[j]); w < best) best = w, bi = i, bj = j;
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        // The bigger box may now overlap others.
        MergeNear(rects);
    }
    return rects;
}

void RedrawRegions::Scan(const World& world, std::vector<Drawn>& out) const {
    out.clear();
    const float screenW = static_cast<float>(world.ScreenWidth());
    const float screenH = static_cast<float>(world.ScreenHeight());
    WalkDrawOrder(world, [&](SceneNode& node, const DrawState& state) {
        for (const auto& c : node.Components()) {
            const auto* image = dynamic_cast<const ImageView*>(c.get());
            const auto* label = image ? nullptr : dynamic_cast<const TextLabel*>(c.get());
            if (!image && !label) continue;
            Drawn d;
            d.id = c.get();
            DrawHash h;
            HashPlacement(h, node, state);
            if (image) {
                HashLook(h, *image);
                if (Shows(image->color.a * state.alpha)) {
                    // The rectangle as the renderer squashes it: about the bottom edge's middle.
                    const NodeRect& rect = node.Rect();
                    Vec2 mn = rect.RectMin();
                    Vec2 mx = mn + rect.Size();
                    const float mid = (mn.x + mx.x) * 0.5f;
                    mn.x = mid + (mn.x - mid) * image->drawScale.x;
                    mx.x = mid + (mx.x - mid) * image->drawScale.x;
                    mx.y = mn.y + (mx.y - mn.y) * image->drawScale.y;
                    const Affine2 world = rect.WorldTransform();
                    const Vec2 corners[4] = {world.Apply(mn), world.Apply({mn.x, mx.y}), world.Apply(mx),
                                             world.Apply({mx.x, mn.y})};
                    d.x0 = d.x1 = corners[0].x;
                    d.y0 = d.y1 = corners[0].y;
                    for (const Vec2& p : corners) {
                        d.x0 = std::min(d.x0, p.x), d.x1 = std::max(d.x1, p.x);
                        d.y0 = std::min(d.y0, p.y), d.y1 = std::max(d.y1, p.y);
                    }
                    // Corners that are not numbers draw nothing in the renderer either.
                    if (!std::isfinite(d.x0) || !std::isfinite(d.x1) || !std::isfinite(d.y0) ||
                        !std::isfinite(d.y1))
                        d = Drawn{d.id, 0, 0.f, 0.f, 0.f, 0.f};
                }
            } else {
                HashLook(h, *label);
                if (!label->text.empty() && Shows(label->color.a * state.alpha)) {
                    // How far a text reaches only the renderer's fonts know: anywhere on the screen.
                    d.x0 = 0.f, d.y0 = 0.f, d.x1 = screenW, d.y1 = screenH;
                }
            }
            if (state.clipped && d.Draws()) {
                d.x0 = std::max(d.x0, state.clipMin.x), d.y0 = std::max(d.y0, state.clipMin.y);
                d.x1 = std::min(d.x1, state.clipMax.x), d.y1 = std::min(d.y1, state.clipMax.y);
            }
            d.look = h.Get();
            out.push_back(d);
        }
    });
}

void RedrawRegions::Damage(const Drawn& d) {
    if (!d.Draws()) return;
    const auto floorOf = [](float v, int limit) {
        return static_cast<int>(std::clamp(std::floor(v) - kPad, 0.f, static_cast<float>(limit)));
    };
    const auto ceilOf = [](float v, int limit) {
        return static_cast<int>(std::clamp(std::ceil(v) + kPad, 0.f, static_cast<float>(limit)));
    };
    const PixelRect r{floorOf(d.x0, m_screenW), floorOf(d.y0, m_screenH), ceilOf(d.x1, m_screenW),
                      ceilOf(d.y1, m_screenH)};
    if (!r.Empty()) m_damage.push_back(r);
}

void RedrawRegions::MarkOutOfOrder() {
    // The longest run of kept drawables still in their old order stays; every other one changed places
    // with something, so both its old and its new bounds are drawn again.
    const size_t n = m_kept.size();
    std::vector<size_t> tails;  // index into m_kept of the last entry of the best run of each length
    std::vector<size_t> before(n, n);
    for (size_t k = 0; k < n; ++k) {
        const size_t old = m_kept[k].first;
        auto at = std::lower_bound(tails.begin(), tails.end(), old,
                                   [this](size_t t, size_t v) { return m_kept[t].first < v; });
        if (at != tails.begin()) before[k] = *(at - 1);
        if (at == tails.end())
            tails.push_back(k);
        else
            *at = k;
    }
    std::vector<bool> inOrder(n, false);
    for (size_t k = tails.empty() ? n : tails.back(); k != n; k = before[k]) inOrder[k] = true;
    for (size_t k = 0; k < n; ++k)
        if (!inOrder[k]) Damage(m_last[m_kept[k].first]), Damage(m_now[m_kept[k].second]);
}

RedrawPlan RedrawRegions::Plan(const World& world) {
    Scan(world, m_now);
    RedrawPlan plan;
    const bool sameScreen = world.ScreenWidth() == m_screenW && world.ScreenHeight() == m_screenH;
    m_screenW = world.ScreenWidth();
    m_screenH = world.ScreenHeight();
    if (!m_known || !sameScreen) {
        m_known = true;
        m_last.swap(m_now);
        return plan;
    }
    m_damage.clear();
    m_kept.clear();
    const auto same = [](const Drawn& a, const Drawn& b) {
        return a.look == b.look && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    };
    // Most frames keep the order: walk the common run first, and look up only what follows it.
    size_t start = 0;
    for (; start < m_now.size() && start < m_last.size() && m_now[start].id == m_last[start].id; ++start)
        if (!same(m_now[start], m_last[start])) Damage(m_last[start]), Damage(m_now[start]);
    if (start < m_now.size() || start < m_last.size()) {
        std::unordered_map<const void*, size_t> where;
        for (size_t j = start; j < m_last.size(); ++j) where.emplace(m_last[j].id, j);
        std::vector<bool> found(m_last.size(), false);
        for (size_t i = start; i < m_now.size(); ++i) {
            const auto it = where.find(m_now[i].id);
            if (it == where.end()) {
                Damage(m_now[i]);
                continue;
            }
            found[it->second] = true;
            m_kept.emplace_back(it->second, i);
            if (!same(m_now[i], m_last[it->second])) Damage(m_last[it->second]), Damage(m_now[i]);
        }
        for (size_t j = start; j < m_last.size(); ++j)
            if (!found[j]) Damage(m_last[j]);
        MarkOutOfOrder();
    }
    m_last.swap(m_now);
    if (m_damage.empty()) {
        plan.kind = RedrawPlan::Kind::Nothing;
        return plan;
    }
    plan.regions = MergeRegions(std::move(m_damage), kMaxRegions);
    m_damage.clear();
    int64_t area = 0;
    for (const PixelRect& r : plan.regions) area += r.Area();
    if (static_cast<double>(area) > kEverythingShare * static_cast<double>(m_screenW) * m_screenH) {
        plan.regions.clear();
        return plan;
    }
    plan.kind = RedrawPlan::Kind::Regions;
    return plan;
}

}  // namespace platform
