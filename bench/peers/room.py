#!/usr/bin/env python3
"""The same small room for both engines of the peer benchmark.

Reads the Sandbox's solid box colliders (world space, nesting resolved) and
writes them as
  OUT/room.json       our scene: one object with a BoxCollider per box
  OUT/godot/          a Godot 3 project whose script builds the same boxes
Both sides then walk the same capsule with the same input pattern and cast
one 6 m ray a frame (see peer_room.cpp and godot/room.gd).

  room.py SANDBOX.json OUT
"""
import json
import math
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def axis_quat(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return tuple(c * s for c in axis) + (math.cos(h),)


def euler_quat(e):
    # The engine's order: Z first, then X, then Y.
    qx = axis_quat((1, 0, 0), e[0])
    qy = axis_quat((0, 1, 0), e[1])
    qz = axis_quat((0, 0, 1), e[2])
    return quat_mul(quat_mul(qy, qx), qz)


def rotate(q, v):
    p = quat_mul(quat_mul(q, tuple(v) + (0.0,)), (-q[0], -q[1], -q[2], q[3]))
    return p[:3]


def quat_euler(q):
    # Inverse of euler_quat, for R = Ry * Rx * Rz.
    x, y, z, w = q
    m12 = 2 * (y * z - w * x)
    m02 = 2 * (x * z + w * y)
    m22 = 1 - 2 * (x * x + y * y)
    m10 = 2 * (x * y + w * z)
    m11 = 1 - 2 * (x * x + z * z)
    ex = math.degrees(math.asin(max(-1.0, min(1.0, -m12))))
    ey = math.degrees(math.atan2(m02, m22))
    ez = math.degrees(math.atan2(m10, m11))
    return [ex, ey, ez]


def boxes(objects, position=(0.0, 0.0, 0.0), rotation=(0.0, 0.0, 0.0, 1.0)):
    """World-space solid boxes: centre, half extents, rotation (x, y, z, w)."""
    for o in objects:
        local = o.get("position", [0, 0, 0])
        pos = tuple(p + r for p, r in zip(position, rotate(rotation, local)))
        rot = quat_mul(rotation, euler_quat(o.get("rotation", [0, 0, 0])))
        scale = o.get("scale", [1, 1, 1])
        for c in o.get("components", []):
            if c["type"] != "BoxCollider" or c.get("isTrigger"):
                continue
            size = c.get("size", [1, 1, 1])
            centre = [a * s for a, s in zip(c.get("center", [0, 0, 0]), scale)]
            yield {"centre": [p + r for p, r in zip(pos, rotate(rot, centre))],
                   "half": [0.5 * a * s for a, s in zip(size, scale)],
                   "rotation": list(rot)}
        yield from boxes(o.get("children", []), pos, rot)


def main():
    sandbox, out = sys.argv[1], sys.argv[2]
    with open(sandbox) as f:
        room = list(boxes(json.load(f)["objects"]))
    os.makedirs(out, exist_ok=True)
    ours = {"name": "PeerRoom", "objects": [
        {"name": "Box%d" % i, "position": b["centre"], "rotation": quat_euler(b["rotation"]),
         "components": [{"type": "BoxCollider", "size": [2 * h for h in b["half"]]}]}
        for i, b in enumerate(room)]}
    with open(os.path.join(out, "room.json"), "w") as f:
        json.dump(ours, f)
    project = os.path.join(out, "godot")
    os.makedirs(project, exist_ok=True)
    for name in ("project.godot", "room.gd", "idle.gd", "main.tscn"):
        shutil.copy(os.path.join(HERE, "godot", name), project)
    with open(os.path.join(project, "boxes.json"), "w") as f:
        json.dump(room, f)
    print("%d boxes" % len(room))


if __name__ == "__main__":
    main()
