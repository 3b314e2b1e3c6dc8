#!/usr/bin/env python3
"""Writes the consent panel, the rate prompt and the parental gate into the menu scene's engine.

The three panels are long, repetitive node lists; they are made here from a few numbers and written into
content/scenes/menu.json in its own layout (indent 1). Run again after changing a number here.
"""
import json
import pathlib

MENU = pathlib.Path(__file__).resolve().parent.parent / "content" / "scenes" / "menu.json"
STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
INK = "#1B2A4AFF"


def seconds(s):
    return {"m_duration": {"m_min": s, "m_max": s}}


def scale_tween(tween_id, steps):
    return {"type": "TweenScale", "m_tweenData": {"m_id": tween_id}, "m_type": "NodeRect",
            "m_scaleData": [{"m_scale": [k, k], "m_tween": {"m_easeType": ease, "m_timeData": seconds(t)}}
                            for k, t, ease in steps]}


def fade_tween(tween_id, alpha, duration):
    return {"type": "TweenFade", "m_tweenData": {"m_id": tween_id}, "m_type": "FadeGroup",
            "m_fadeData": [{"m_alpha": alpha, "m_tween": {"m_timeData": seconds(duration)}}]}


def label(name, text_id, pos, size, font_size, bold=False, color=INK):
    text = {"type": "TextLabel", "text": "", "fontSize": font_size, "color": color}
    if bold:
        text["font"] = "bold"
    node = {"name": name, "rect": {"pos": pos, "size": size}, "components": [text]}
    if text_id:
        node["components"].append({"type": "LocaleText", "m_text": ".", "m_textId": text_id})
    return node


def shade(color):
    return {"name": "Shade", "rect": STRETCH, "components": [{"type": "ImageView", "color": color}]}


def pill_button(name, pos, size, text_id, extra, font_size=44):
    return {"name": name, "rect": {"pos": pos, "size": size},
            "components": [{"type": "ImageView", "sprite": "pill"}] + extra,
            "children": [label("Label", text_id, [0, 0], [size[0] - 40, size[1] - 16], font_size)]}


def consent():
    def button(name, action, pos, size, text_id, font_size=44):
        return pill_button(name, pos, size, text_id, [{"type": "PrivacyPolicyButton", "m_action": action}],
                           font_size)

    panel = {"name": "Panel", "rect": {"size": [1320, 820]}, "components": [{"type": "ImageView", "sprite": "panel"}],
             "children": [
                 label("Title", "consent_title", [0, 300], [1200, 110], 72, bold=True),
                 label("Body", "consent_body", [0, 160], [1160, 170], 40),
                 # In the middle of the screen, where the room behind shows bare wall: the demo's tap here
                 # does nothing once the panel has gone.
                 button("Accept", "Accept", [0, 10], [520, 120], "consent_accept", 52),
                 button("Privacy", "PrivacyPolicy", [-280, -200], [500, 96], "consent_privacy", 38),
                 button("Terms", "TermsOfService", [280, -200], [500, 96], "consent_terms", 38),
             ]}
    return {"name": "Consent", "rect": STRETCH,
            "components": [
                {"type": "PrivacyPolicyManager",
                 "m_privacyPolicyURL": "https://luntor.com/privacy-policy",
                 "m_termsOfServiceURL": "https://luntor.com/terms-of-service",
                 "m_appearDelay": 0.1, "m_content": "/Consent"},
                {"type": "FadeGroup", "alpha": 0},
                fade_tween("tw_appear", 1, 0.25),
                fade_tween("tw_disappear", 0, 0.25)],
            "children": [shade("#1B1530B0"), panel]}


def rate():
    def button(name, pos, size, text_id, sprite="pill"):
        node = pill_button(name, pos, size, text_id, [
            {"type": "RateGameButton", "m_buttonName": name.lower()},
            scale_tween("onpress" + name.lower(), [(0.88, 0.08, "OutQuad"), (1, 0.15, "OutBack")])])
        node["components"][0]["sprite"] = sprite
        if not text_id:
            del node["children"]
        return node

    panel = {"name": "Panel", "rect": {"size": [1200, 700]}, "components": [{"type": "ImageView", "sprite": "panel"}],
             "children": [
                 label("Title", "rate_title", [0, 220], [1080, 110], 72, bold=True),
                 label("Body", "rate_body", [0, 60], [1040, 170], 42),
                 button("Ok", [-250, -170], [440, 120], "rate_yes"),
                 button("No", [250, -170], [440, 120], "rate_no"),
                 button("Close", [540, 290], [110, 110], None, "btn_close"),
             ]}
    view = {"name": "View", "active": False, "rect": STRETCH,
            "components": [{"type": "FadeGroup"}, {**fade_tween("tw_show", 1, 0.25), "m_shouldFlipOnStart": True}],
            "children": [shade("#1B1530A0"), panel]}
    return {"name": "RateGame", "rect": STRETCH,
            "components": [{"type": "RateGameManager", "m_viewObj": "/RateGame/View",
                            "m_buttonClose": "/RateGame/View/Panel/Close", "m_buttonYes": "/RateGame/View/Panel/Ok",
                            "m_buttonNo": "/RateGame/View/Panel/No", "m_showCounter": 12,
                            "m_checkCounterOnChangeScene": True, "m_rateGameUrlIOS": "",
                            "m_rateGameUrlAndroid": "https://play.google.com/store/apps/details?id=com.luntor.playset",
                            "m_rateGameUrlAmazon": "https://www.amazon.com/gp/mas/dl/android?p=com.luntor.playset"}],
            "children": [view]}


# Twelve places in two rows; ten keys take ten of them, drawn anew at every showing.
PLACES = [[x, y] for y in (-90, -260) for x in (-550, -330, -110, 110, 330, 550)]
KEY = [140, 120]


def gate():
    keys = [{"name": f"Key{d}", "rect": {"pos": PLACES[d], "size": KEY},
             "components": [{"type": "ImageView", "sprite": "pill"}],
             "children": [{"name": "Label", "rect": {"size": [120, 100]},
                           "components": [{"type": "TextLabel", "text": str(d), "font": "bold", "fontSize": 64,
                                           "color": INK}]}]} for d in range(10)]
    panel = {"name": "Panel", "rect": {"size": [1500, 900]}, "components": [{"type": "ImageView", "sprite": "panel"}],
             "children": [
                 label("Title", "gate_title", [0, 330], [1300, 110], 68, bold=True),
                 label("Question", None, [0, 150], [1300, 200], 48),
                 {"name": "Close", "rect": {"pos": [680, 380], "size": [110, 110]},
                  "components": [{"type": "ImageView", "sprite": "btn_close"}]},
             ] + keys}
    return {"name": "Gate", "rect": STRETCH,
            "components": [
                {"type": "ImageView", "color": "#1B1530D8"},
                {"type": "LntrKvoParentalGate", "m_keys": [f"/Gate/Panel/Key{d}" for d in range(10)],
                 "m_places": PLACES, "m_question": "/Gate/Panel/Question", "m_close": "/Gate/Panel/Close",
                 "m_digitCount": 4}],
            "children": [panel]}


def main():
    scene = json.loads(MENU.read_text())
    engine = next(c for c in scene["nodes"][0]["components"] if c["type"] == "MrvEngine")
    templates = [t for t in engine["m_systemTemplates"] if t["name"] not in ("Consent", "RateGame", "Gate")]
    persisters = next(t for t in templates if t["name"] == "Persisters")
    persisters["children"] = [c for c in persisters["children"] if c["name"] == "PlayState"] + [
        {"name": "Consent", "components": [{"type": "PrivacyPolicyPersister"}]},
        {"name": "RateData", "components": [{"type": "RatePersister"}]}]
    play = next(c for t in templates for c in t["components"] if c["type"] == "LntrKvoSystem")
    play["m_PPAndTosActive"] = True
    play["m_parentalGate"] = True
    # After the picker, so drawn over it; the gate last, over everything (the consent panel's links too).
    engine["m_systemTemplates"] = templates + [consent(), rate(), gate()]
    MENU.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
