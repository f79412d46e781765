"""What each stage adds to the shared rooms: its scares, props and scripts."""


def nothing(objects, canvas):
    pass


STAGES = {1: {"extras": nothing}, 2: {"extras": nothing}, 3: {"extras": nothing}, 4: {"extras": nothing}}
