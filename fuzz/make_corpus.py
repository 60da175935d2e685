#!/usr/bin/env python3
"""Writes the seed corpus: every export with special and boundary values."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
VALUES = [0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.5, 1e-40, 2.0**-149, 2.0**-126, 2.0**-120,
          3.4028234663852886e38, float("inf"), float("-inf"), float("nan"), 28.0, 171.5,
          -20.5, 2.0**63, 5.800000190734863]


def f32(v: float) -> bytes:
    return struct.pack("<f", v)


def main() -> None:
    out = os.path.join(HERE, "corpus")
    os.makedirs(out, exist_ok=True)
    n = 0
    for index in range(26):
        for i, x in enumerate(VALUES):
            y = VALUES[(i * 7 + index) % len(VALUES)]
            with open(os.path.join(out, f"seed-{index:02d}-{i:02d}"), "wb") as f:
                f.write(bytes([index]) + f32(x) + f32(y))
            n += 1
    print(f"{n} seeds")


if __name__ == "__main__":
    main()
