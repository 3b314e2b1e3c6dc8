/*
 * Turns swipes on the owner into strokes on the KvoCanvas of the same node. One pointer holds the
 * stroke from start to end, and StrokeTo either draws or rubs out along its way. Events pick a
 * colour, switch to rubbing out or clear the page, and the canvas is asked to keep its drawing
 * after a stroke or a clear.
 */
#include "mirovan/kivo/object/drawable/kvo_finger_paint.h"

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/drawable/kvo_canvas.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoFingerPaint::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_canvas = Node() ? Node()->GetComponent<KvoCanvas>() : nullptr;
    if (!m_canvas) {
        platform::Log::Error(
            "finger paint " + SceneNodeExt::PathOf(*this) +
            ": no KvoCanvas on the same node, the finger draws nothing; put both on the paper");
        return;
    }
    if (KvoObject* owner = GestureOwner("finger paint", "drawn on")) {
        UI::CGestureHandler* gestures = SubscribeGestures(*owner);
        gestures->SetDraggable();
        gestures->OnStartSwipeListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnStartSwipe(ev); });
        gestures->OnSwipingListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnSwiping(ev); });
        gestures->OnEndSwipeListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnEndSwipe(ev); });
    }
}

// Receivers are tried in the order colour, erase, clear, and the first match ends the search. An
// event that matches both a colour and an erase entry therefore only picks the colour.
bool KvoFingerPaint::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    const bool activation = KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return activation;
    for (const CanvasColorEv& receiver : m_changeColorEvs)
        if (receiver.Matches(ev, scope, false)) {
            m_color = receiver.m_color;
            // Picking a colour is also the way out of rubbing out.
            m_isErasing = false;
            return true;
        }
    for (const BaseReceiverEv& receiver : m_eraseEvs)
        if (receiver.Matches(ev, scope, false)) {
            m_isErasing = true;
            return true;
        }
    for (const BaseReceiverEv& receiver : m_clearEvs)
        if (receiver.Matches(ev, scope, false)) {
            if (m_canvas) {
                m_canvas->Clear();
                // A clear may come with no stroke to end after it, so the empty page is kept at
                // once. Colour and erase mode stay as they were.
                m_canvas->KeepDrawing();
            }
            return true;
        }
    return activation;
}

void KvoFingerPaint::OnStartSwipe(const UI::SwipeEventData& ev) {
    // An id of 0 or more means a stroke is under way, so a second finger is ignored until the
    // first one lifts.
    if (!m_canvas || !IsActive() || m_pointerId >= 0) return;
    m_pointerId = ev.PointerId;
    // The first swipe's delta holds the travel since the press: the stroke starts where the finger went down.
    m_last.reset();
    // With Pos at (110, 50) and Delta (10, 0) the stroke starts at (100, 50). As m_last is empty,
    // drawing puts a single stamp there.
    StrokeTo(ev.Pos - ev.Delta);
}

void KvoFingerPaint::OnSwiping(const UI::SwipeEventData& ev) {
    if (ev.PointerId != m_pointerId) return;
    StrokeTo(ev.Pos);
}

void KvoFingerPaint::OnEndSwipe(const UI::SwipeEventData& ev) {
    if (ev.PointerId != m_pointerId) return;
    // Back to -1, which lets the next swipe start a stroke.
    m_pointerId = -1;
    m_last.reset();
    // Kept when the stroke ends, as a crayon's stroke is.
    if (m_canvas) m_canvas->KeepDrawing();
}

void KvoFingerPaint::StrokeTo(platform::Vec2 screenPos) {
    // Screen pixels are world space, which the canvas draws and rubs out in.
    if (m_isErasing)
        m_canvas->Erase(screenPos, m_eraserSize);
    else
        m_canvas->DrawStroke(m_last, screenPos, m_color);
    // Updated while rubbing out as well, so a change to a colour in mid-stroke draws on from the
    // finger's latest place and not from where the rubbing began.
    m_last = screenPos;
}

}  // namespace Mirovan::Kivo
