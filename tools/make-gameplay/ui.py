"""UI building blocks for the gameplay screen: panels, labels, buttons, dialogs."""

NEON_GREEN = [0.25, 1.0, 0.55, 1]
NEON_PINK = [1.0, 0.25, 0.7, 1]
NEON_CYAN = [0.2, 0.85, 1.0, 1]
PANEL = [0.06, 0.05, 0.14, 1]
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


def button(name, text, on_click=None, color=NEON_CYAN, text_color=None, font=30, radius=18, extra=None,
           on="GameController", **place):
    """A rounded button with its caption; on_click "Type.Handler" on the object `on`, or None."""
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = {"call": on_click, "on": on}
    comps = [element(**place), {"type": "Image", "color": color, "cornerRadius": radius}, b]
    if extra:
        comps += extra
    return {"name": name, "components": comps,
            "children": [label(name + "Label", text, font, text_color or [0.04, 0.03, 0.1, 1], True)]}


def column(name, children, spacing=0, place=None, fit=True):
    """A column that places its children itself (their anchors are not used)."""
    stack = {"type": "StackLayout", "direction": "column", "spacing": spacing, "fitContent": fit}
    return {"name": name, "components": [place or element(size=(1, 1)), stack], "children": children}


def row(name, children, spacing=20):
    return {"name": name, "components": [element(size=(1, 1)),
                                         {"type": "StackLayout", "direction": "row", "spacing": spacing,
                                          "fitContent": True}],
            "children": children}


def dialog(name, title, title_color, body, buttons):
    """A dialog over the whole screen: a dim backdrop that takes every press, and an opaque
    panel in the safe area as large as what it holds (shrunk all alike on a screen too small
    for it): the title, the body, then the buttons, each entry of `buttons` a button or a row."""
    panel = {"name": name + "Panel", "components": [
        {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]},
        {"type": "SafeArea"},
        {"type": "Image", "color": PANEL, "cornerRadius": 28, "raycastTarget": True},
        {"type": "StackLayout", "direction": "column", "spacing": 18, "padding": [36, 30], "fitContent": True}],
        "children": [
            {"name": name + "Rim", "components": [
                {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-56, 8],
                 "ignoreLayout": True},
                {"type": "Image", "color": [title_color[0], title_color[1], title_color[2], 0.9], "cornerRadius": 4,
                 "raycastTarget": False}]},
            label(name + "Title", title, 54, title_color, True, size=(560, 70))] + body + buttons}
    return {"name": name, "active": False, "components": [
        element(stretch=True), {"type": "Image", "color": [0.0, 0.0, 0.04, 0.66]}], "children": [panel]}


def dialog_button(spec, primary=False):
    """(name, caption, colour, handler): a wide button for the dialog's main way on, a
    smaller one beside the others for the rest."""
    name, text, color, handler = spec
    return button(name, text, handler, color, font=34 if primary else 28, size=(420, 80) if primary else (190, 68))


def find(o, name):
    """The object of that name in the tree under o (o itself included), or None."""
    if o["name"] == name:
        return o
    for child in o.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None
