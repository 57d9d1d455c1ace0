"""UI building blocks for the gameplay screen: panels, labels, buttons, dialogs."""

NEON_GREEN = [0.25, 1.0, 0.55, 1]
NEON_PINK = [1.0, 0.25, 0.7, 1]
NEON_CYAN = [0.2, 0.85, 1.0, 1]
PANEL = [0.06, 0.05, 0.14, 0.92]
WHITE = [1, 1, 1, 1]


def element(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    pivot = pivot if pivot is not None else anchor
    return {"type": "UiElement", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "position": list(pos), "size": list(size)}


def label(name, text, font=32, color=WHITE, bold=False, align="center", **place):
    return {"name": name, "components": [
        element(stretch=True) if not place else element(**place),
        {"type": "TextLabel", "text": text, "fontSize": font, "color": color, "bold": bold, "align": align}]}


def image(name, color, radius=0, raycast=True, children=None, **place):
    o = {"name": name, "components": [
        element(**place), {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": raycast}]}
    if children:
        o["children"] = children
    return o


def button(name, text, on_click=None, color=NEON_CYAN, text_color=None, font=30, radius=18, extra=None, **place):
    """A rounded button with its caption; on_click "Type.Handler" on the controller, or None."""
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = {"call": on_click, "on": "GameController"}
    comps = [element(**place), {"type": "Image", "color": color, "cornerRadius": radius}, b]
    if extra:
        comps += extra
    return {"name": name, "components": comps,
            "children": [label(name + "Label", text, font, text_color or [0.04, 0.03, 0.1, 1], True)]}


def dialog(name, title, title_color, body, buttons):
    """A dialog over the whole screen: a dim backdrop that takes every press, and a panel."""
    panel_children = [label(name + "Title", title, 54, title_color, True, anchor=(0.5, 0), pos=(0, 36), size=(560, 70))]
    panel_children += body
    panel_children += buttons
    return {"name": name, "active": False, "components": [
        element(stretch=True), {"type": "Image", "color": [0.0, 0.0, 0.04, 0.66]}],
        "children": [image(name + "Panel", PANEL, 28, size=(640, 420), children=[
            image(name + "Rim", [title_color[0], title_color[1], title_color[2], 0.9], 28, False,
                  anchor=(0.5, 0), pos=(0, 0), size=(640, 8))] + panel_children)]}


def dialog_buttons(names, row_y=-40):
    """Buttons in a row along the bottom of a dialog panel: (name, caption, colour, handler)."""
    out = []
    n = len(names)
    width = 180
    gap = 20
    total = n * width + (n - 1) * gap
    for i, (name, text, color, handler) in enumerate(names):
        x = -total / 2 + width / 2 + i * (width + gap)
        out.append(button(name, text, handler, color, anchor=(0.5, 1), pivot=(0.5, 1), pos=(x, row_y), size=(width, 72)))
    return out
