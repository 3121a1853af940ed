#!/usr/bin/env python3
"""Reads a picture of the track builder (PPM on stdin) and prints where the player's piece lies and the blue cells it
may go to, as "piece X Y" and "cell X Y" lines; in a room's builder, "tap X Y" is the piece to tap. The piece is the
middle of its ring of six cells. "mine" says that the turn is the player's; in the undo mode of a dead end, "undo X Y"
is the green piece nearest the stuck one, which the undo goes back to."""
import sys

BLUE = (39, 211, 255)
RING = [(182, 64, 63), (240, 113, 90)]
# A room's builder rings the piece in gold, and places it where it is tapped.
GOLD = (209, 166, 61)
# The turn plate's icon while the turn is the player's.
MY_TURN = (53, 208, 127)
# In the undo mode, the pieces that may be undone to, and the stuck one.
UNDOABLE = (56, 174, 117)
STUCK = (207, 62, 58)


def near(pixel, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def read_ppm(data):
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    pixels = data[at + 1:]
    # A deep screen's picture has two bytes a sample, the high one first.
    if int(fields[3]) > 255:
        pixels = pixels[0::2]
    return int(fields[1]), int(fields[2]), pixels


def main():
    width, height, pixels = read_ppm(sys.stdin.buffer.read())
    step = 3
    blue, ring, gold, undoable, stuck = [], [], [], [], []
    for y in range(0, height, step):
        row = y * width * 3
        for x in range(0, width, step):
            pixel = tuple(pixels[row + x * 3: row + x * 3 + 3])
            if near(pixel, BLUE, 30):
                blue.append((x, y))
            elif any(near(pixel, colour, 18) for colour in RING):
                ring.append((x, y))
            elif near(pixel, GOLD, 12):
                gold.append((x, y))
            elif near(pixel, UNDOABLE, 6):
                undoable.append((x, y))
            elif near(pixel, STUCK, 6):
                stuck.append((x, y))
    at = (63 * width + 100) * 3
    if near(tuple(pixels[at:at + 3]), MY_TURN, 12):
        print("mine")
    if len(undoable) > 20:
        sx = sum(x for x, _ in stuck) / len(stuck) if stuck else undoable[0][0]
        sy = sum(y for _, y in stuck) / len(stuck) if stuck else undoable[0][1]
        ux, uy = min(undoable, key=lambda p: (p[0] - sx) ** 2 + (p[1] - sy) ** 2)
        print("undo %d %d" % (ux, uy))
    if len(gold) > 200:
        print("tap %d %d" % (sum(x for x, _ in gold) / len(gold), sum(y for _, y in gold) / len(gold)))
    if ring:
        print("piece %d %d" % (sum(x for x, _ in ring) / len(ring), sum(y for _, y in ring) / len(ring)))
    # Blue pixels that lie within a cell's width of each other belong to one cell.
    cells = []
    for x, y in blue:
        for cell in cells:
            if abs(cell[0] / cell[2] - x) < 30 and abs(cell[1] / cell[2] - y) < 30:
                cell[0] += x
                cell[1] += y
                cell[2] += 1
                break
        else:
            cells.append([x, y, 1])
    for cx, cy, count in cells:
        if count > 20:
            print("cell %d %d" % (cx / count, cy / count))


main()
