"""Changes a level makes to the children of a prefab instance it places: the
generators describe them with `on`, one dict per child, merged into the
prefab's child of that name when the level loads."""


def on(name, children=None, **keys):
    """An instance's change to the prefab's child of that name (merged into it)."""
    o = {"name": name}
    o.update(keys)
    if children:
        o["children"] = children
    return o
