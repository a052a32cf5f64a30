#!/usr/bin/env python3
"""Makes the damaged save streams of this folder from the two seeds (seed-*.bin, the plaintext
object graphs of a profile and a run as the game writes them). The test suite replays every file
here through the save reader; the fuzzer starts from them. Run it again after a seed changes."""

import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def read(name):
    with open(os.path.join(HERE, name), "rb") as f:
        return bytearray(f.read())


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bytes(data))


def first_class_record(data):
    """Offset of the root class record: after the 17-byte header and the library record."""
    assert data[17] == 0x0C
    length = data[22]  # the library name's length fits in one byte
    return 17 + 1 + 4 + 1 + length


def lps(text):
    raw = text.encode()
    assert len(raw) < 128
    return bytes([len(raw)]) + raw


for seed, root in (("seed-profile.bin", "PlayerData"), ("seed-run.bin", "StageGameData")):
    good = read(seed)
    stem = seed[len("seed-"):-len(".bin")]
    write(f"{stem}-truncated-half.bin", good[: len(good) // 2])
    write(f"{stem}-without-end.bin", good[:-1])
    write(f"{stem}-only-header.bin", good[:17])

    at = first_class_record(good)
    name_end = at + 5 + 1 + len(root)
    huge = bytearray(good)
    huge[name_end:name_end + 4] = struct.pack("<i", 0x7FFFFFFF)
    write(f"{stem}-huge-member-count.bin", huge)

    foreign = bytearray(good)
    foreign[at + 6 + len(root) - 1] ^= 0x20  # "PlayerData" -> "PlayerDatA"
    write(f"{stem}-foreign-class.bin", foreign)

    # The first reference (to object 3) pointed back at the root: a loop.
    loop = bytearray(good)
    ref = loop.find(b"\x09\x03\x00\x00\x00")
    loop[ref + 1:ref + 5] = struct.pack("<i", 1)
    write(f"{stem}-reference-loop.bin", loop)

    # The same reference pointed at an object that does not exist.
    dangling = bytearray(good)
    dangling[ref + 1:ref + 5] = struct.pack("<i", 999999)
    write(f"{stem}-dangling-reference.bin", dangling)

    # A member declared as a flag where the record has a number (or the other way round).
    retyped = bytearray(good)
    types_at = retyped.find(bytes([8]), name_end + 4)
    retyped[types_at] = 1
    write(f"{stem}-wrong-member-type.bin", retyped)

    rng = random.Random(stem)
    for n in range(4):
        flipped = bytearray(good)
        for _ in range(3):
            i = rng.randrange(17, len(flipped) - 1)
            flipped[i] ^= 1 << rng.randrange(8)
        write(f"{stem}-bit-flips-{n}.bin", flipped)

# Class records nested in one another far deeper than any save.
deep = bytearray(read("seed-profile.bin")[:first_class_record(read("seed-profile.bin"))])
for i in range(200):
    deep += b"\x05" + struct.pack("<i", 100 + i) + lps("PlayerQuestData") + struct.pack("<i", 1)
    deep += lps("Quests") + bytes([4]) + lps("PlayerQuestData") + struct.pack("<i", 2) + struct.pack("<i", 2)
write("deep-nesting.bin", deep)

# An array claiming two billion elements, all null, in five bytes.
header = read("seed-profile.bin")[:first_class_record(read("seed-profile.bin"))]
nulls = bytearray(header) + b"\x07" + struct.pack("<iBii", 50, 0, 1, 0x7FFFFFFF) + bytes([4]) + lps("Player_Quest")
nulls += struct.pack("<i", 2) + b"\x0E" + struct.pack("<i", 0x7FFFFFFF) + b"\x0B"
write("null-run-array.bin", nulls)

write("empty.bin", b"")
write("random-bytes.bin", random.Random(7).randbytes(4096))
