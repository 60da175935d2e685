#!/usr/bin/env python3
"""Measures the approximations of the reference evaluation, whose
coefficients no generator here makes, against MPFR: erf and erfc (erf.hpp),
expm1 (expm1.hpp), cbrt (cbrt.hpp), the Lanczos sums (lanczos.hpp) and
lgamma on [1, 3) (detail/lgamma_small.hpp).

Run: tools/generators/reference_errors.py   (libmpfr, about 15 seconds)

Each approximation is evaluated exactly, with its coefficients as the
compiler reads them (a VEXAL_MATH_BIG_CONSTANT as a long double, then
narrowed), on 4000 doubles spread over its interval and its ends; the
function from MPFR at 256 bits.  The figure is the largest relative error
seen, the approximation's own, without the rounding of its evaluation in
double: a measurement, not a bound.
"""
import ctypes
import ctypes.util
import fractions
import math
import random
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from tables import HEADERS, NUMBER, SIGNIFICAND_BITS, definitions, exact, rounded  # noqa: E402

F = fractions.Fraction
PRECISION = 256
SAMPLES = 4000

mpfr = ctypes.CDLL(ctypes.util.find_library("mpfr"))
mpfr.mpfr_get_str.restype = ctypes.c_void_p


class Mpfr(ctypes.Structure):
    _fields_ = [("prec", ctypes.c_long), ("sign", ctypes.c_int), ("exp", ctypes.c_long),
                ("d", ctypes.c_void_p)]

    def __init__(self, value=0.0):
        super().__init__()
        mpfr.mpfr_init2(ctypes.byref(self), ctypes.c_long(PRECISION))
        mpfr.mpfr_set_d(ctypes.byref(self), ctypes.c_double(value), 0)

    def __del__(self):
        mpfr.mpfr_clear(ctypes.byref(self))

    def apply(self, name, *args):
        """self = name(args), rounded to nearest."""
        getattr(mpfr, "mpfr_" + name)(ctypes.byref(self), *[ctypes.byref(a) for a in args], 0)
        return self

    def fraction(self):
        exponent = ctypes.c_long()
        p = mpfr.mpfr_get_str(None, ctypes.byref(exponent), 16, 0, ctypes.byref(self), 0)
        digits = ctypes.string_at(p).decode()
        mpfr.mpfr_free_str(ctypes.c_void_p(p))
        return F(int(digits, 16)) * F(16) ** (exponent.value - len(digits.lstrip("-")))


def mp(name, *values):
    """name(values) from MPFR, as an exact fraction."""
    args = [Mpfr(v) for v in values]
    return Mpfr().apply(name, *args).fraction()


def values(definition):
    """The numbers of an initialiser as the compiler reads them."""
    body = definition.text[definition.start:definition.end]
    out = []
    for m in re.finditer(r"VEXAL_MATH_BIG_CONSTANT\(\s*T\s*,\s*([^)\s]+)\s*\)|" + NUMBER.pattern, body):
        if m.group(1):  # a long double literal narrowed to double
            text = m.group(1)
            sign = -1 if text.startswith("-") else 1
            out.append(sign * rounded(rounded(exact(text.lstrip("-")), 64), 53))
        else:
            value = rounded(exact(m.group(3)), SIGNIFICAND_BITS[m.group(4).lower()])
            out.append(-value if m.group(2) else value)
    return out


def tables_in(header, name):
    """The values of each definition of name in header, in order."""
    path = HEADERS / header
    return [values(d) for d in definitions([name])[name] if d.path == path]


def poly(c, t):
    """c[0] + c[1] t + ... (increasing powers)."""
    result = F(0)
    for a in reversed(c):
        result = result * t + a
    return result


def points(a, b, rng):
    """Doubles over [a, b): evenly spread, random, and the ends."""
    a, b = float(a), float(b)
    xs = [a + (b - a) * k / SAMPLES for k in range(SAMPLES // 2)]
    xs += [rng.uniform(a, b) for _ in range(SAMPLES // 2)]
    return [a, math.nextafter(b, a)] + xs


def log_points(a, b, rng):
    return [math.exp(rng.uniform(math.log(a), math.log(b))) for _ in range(SAMPLES)] + [a, b]


def worst(xs, approx, exact_value):
    err, where = 0.0, None
    for x in xs:
        e = abs(float(approx(F(x)) / exact_value(x) - 1))
        if e > err:
            err, where = e, x
    return f"2^{math.log2(err):.1f} (at {where!r})" if err else "0"


failures = []


def report(name, text):
    print(f"{name:44} {text}")
    if text == "NO":
        failures.append(name)


def main():
    rng = random.Random(20261221)

    # erf.hpp: z (Y + P(z^2)/Q(z^2)) for erf below 0.5; then erfc(z) z e^(z^2)
    # as Y + P(t)/Q(t) on four intervals.
    Y, P, Q = (tables_in("erf.hpp", n) for n in ("Y", "P", "Q"))
    report("erf A: erf(z), z in [1e-10, 0.5)",
           worst(points(1e-10, 0.5, rng),
                 lambda z: z * (Y[0][0] + poly(P[0], z * z) / poly(Q[0], z * z)),
                 lambda z: mp("erf", z)))

    def scaled(z):
        a, s = Mpfr(z), Mpfr(z)
        s.apply("sqr", s).apply("exp", s)
        r = Mpfr().apply("erfc", a)
        r.apply("mul", r, s).apply("mul", r, a)
        return r.fraction()

    intervals = [("B", 0.5, 1.5, lambda z: z - F(1, 2)), ("C", 1.5, 2.5, lambda z: z - F(3, 2)),
                 ("D", 2.5, 4.5, lambda z: z - F(7, 2)), ("E", 4.5, 28, lambda z: 1 / z)]
    for k, (label, a, b, t) in enumerate(intervals, 1):
        report(f"erf {label}: erfc(z) z e^(z^2), z in [{a}, {b})",
               worst(points(a, b, rng), lambda z: Y[k][0] + poly(P[k], t(z)) / poly(Q[k], t(z)),
                     scaled))

    # erf_constants.hpp: 2/sqrt(pi) - 1.125, rounded to nearest.
    (tail,) = tables_in("detail/erf_constants.hpp", "two_over_root_pi_tail")
    r = Mpfr().apply("const_pi")
    r.apply("sqrt", r).apply("div", Mpfr(2.0), r).apply("sub", r, Mpfr(1.125))
    report("erf: 2/sqrt(pi) - 1.125 rounded to nearest",
           "yes" if tail == [rounded(r.fraction(), 53)] else "NO")
    # expm1.hpp: x Y + x n(x)/d(x) on [-0.5, 0.5].
    (y,), (n,), (d,) = (tables_in("expm1.hpp", v) for v in ("Y", "n", "d"))
    report("expm1: expm1(x), x in [-0.5, 0.5]",
           worst([x for x in points(-0.5, 0.5, rng) if x != 0],
                 lambda x: x * y[0] + x * poly(n, x) / poly(d, x), lambda x: mp("expm1", x)))

    # cbrt.hpp: P(m) on [0.5, 1); the table 2^(r/3), r = -2 .. 2.
    (c,), (corr,) = tables_in("cbrt.hpp", "P"), tables_in("cbrt.hpp", "correction")
    report("cbrt: m^(1/3), m in [0.5, 1)",
           worst(points(0.5, 1, rng), lambda m: poly(c, m), lambda m: mp("cbrt", m)))
    exact_corr = [rounded(mp("cbrt", 2.0 ** r), 53) for r in range(-2, 3)]
    report("cbrt: 2^(r/3) rounded to nearest", "yes" if corr == exact_corr else "NO")

    # lanczos.hpp: L(z) = N(z)/D(z) against Gamma(z) e^(z+g-1/2) / (z+g-1/2)^(z-1/2),
    # and the e^-g scaled numerator.
    g = 6.024680040776729583740234375
    sums = tables_in("lanczos.hpp", "coeff")

    def lanczos(table):
        num, den = table[0::2][::-1], table[1::2][::-1]  # increasing powers
        return lambda z: poly(num, z) / poly(den, z)

    def lanczos_target(z):
        zgh, e, half = Mpfr(z), Mpfr(g), Mpfr(0.5)
        zgh.apply("add", zgh, e).apply("sub", zgh, half)
        power = Mpfr(z).apply("sub", Mpfr(z), half)
        power.apply("pow", zgh, power)
        r = Mpfr().apply("gamma", Mpfr(z))
        r.apply("mul", r, Mpfr().apply("exp", zgh))
        return r.apply("div", r, power).fraction()

    expg = mp("exp", -g)
    for label, table, scale in (("L(z)", sums[0], 1), ("L(z) e^-g", sums[1], expg)):
        for a, b in ((2.0 ** -26, 1), (1, 172)):
            report(f"lanczos {label}, z in [{a:g}, {b})",
                   worst(log_points(a, b, rng), lanczos(table), lambda z: lanczos_target(z) * scale))
    den = sums[0][1::2]
    rising = [F(1)]
    for k in range(12):  # z (z + 1) ... (z + 11), decreasing powers
        rising = [a + k * b for a, b in zip(rising + [F(0)], [F(0)] + rising)]
    report("lanczos denominators z (z + 1) ... (z + 11)",
           "yes" if den == rising and sums[1][1::2] == den else "NO")

    # lgamma_small.hpp: lgamma(z) as (z - a)(z - b)(Y + P/Q) on [2, 3), [1, 1.5], (1.5, 2).
    Y, P, Q = (tables_in("detail/lgamma_small.hpp", v) for v in ("Y", "P", "Q"))
    forms = [("[2, 3)", 2, 3, lambda z: (z - 2) * (z + 1), lambda z: z - 2),
             ("[1, 1.5]", 1, 1.5, lambda z: (z - 1) * (z - 2), lambda z: z - 1),
             ("(1.5, 2)", 1.5, 2, lambda z: (z - 2) * (z - 1), lambda z: 2 - z)]
    for k, (label, a, b, factor, t) in enumerate(forms):
        xs = [x for x in points(a, b, rng) if x not in (1, 2)]
        report(f"lgamma_small {label}: lgamma(z)",
               worst(xs, lambda z: factor(z) * (Y[k][0] + poly(P[k], t(z)) / poly(Q[k], t(z))),
                     lambda z: mp("lngamma", z)))


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
