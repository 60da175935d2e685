"""Reads the numbers of the headers' tables: each table found by its name,
wherever it is defined under include/vexal/math/special_functions, its
initialiser's literals with their exact values and header lines.  Shared by
scripts/check-generators.py and tools/generators/reference_errors.py."""
import fractions
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
INCLUDE = ROOT / "include"
HEADERS = INCLUDE / "vexal" / "math" / "special_functions"

NUMBER = re.compile(
    r"(?<![\w.])(-?)\s*(0[xX](?:[0-9a-fA-F]+\.?[0-9a-fA-F]*|\.[0-9a-fA-F]+)[pP][-+]?\d+"
    r"|(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)([fFlL]?)(?![\w.])")
# Significand bits of a literal by its suffix: float, long double (x87), double.
SIGNIFICAND_BITS = {"f": 24, "l": 64, "": 53}


def exact(text):
    """The exact value of a literal's digits."""
    if text[:2].lower() == "0x":
        mantissa, exponent = re.split("[pP]", text[2:])
        whole, _, fraction = mantissa.partition(".")
        digits = int((whole + fraction) or "0", 16)
        return fractions.Fraction(digits) * fractions.Fraction(2) ** (int(exponent) - 4 * len(fraction))
    return fractions.Fraction(text)


def rounded(value, bits):
    """value rounded to nearest, ties to even, to `bits` significand bits (a
    normal number, as every table entry is)."""
    if value == 0:
        return value
    e = (abs(value.numerator).bit_length() - value.denominator.bit_length())
    while abs(value) >= fractions.Fraction(2) ** (e + 1):
        e += 1
    while abs(value) < fractions.Fraction(2) ** e:
        e -= 1
    unit = fractions.Fraction(2) ** (e - bits + 1)
    return round(value / unit) * unit  # round() on a Fraction ties to even


class Literal:
    """A number as the compiler reads it (typed=True: rounded to its type) or
    as a generator prints it (exact)."""
    def __init__(self, sign, digits, suffix, where, typed=False):
        value = exact(digits)
        if typed:
            value = rounded(value, SIGNIFICAND_BITS[suffix.lower()])
        self.value = -value if sign else value
        self.negative = bool(sign)
        self.text = sign + digits + suffix
        self.where = where

    def same(self, other):
        return self.value == other.value and self.negative == other.negative


def strip_comments(text):
    """The text with its comments blanked, newlines kept."""
    def blank(m):
        return re.sub(r"[^\n]", " ", m.group(0))
    return re.sub(r"//[^\n]*|/\*.*?\*/", blank, text, flags=re.S)


def expand_includes(text):
    """The text with each #include of an .inc file replaced by the file, on
    one line so that the lines after it keep their numbers."""
    def splice(m):
        return " ".join(strip_comments((INCLUDE / m.group(1)).read_text()).splitlines())
    return re.sub(r'#include\s*[<"]([^>"]+\.inc)[>"]', splice, text)


class Definition:
    def __init__(self, path, text, scopes, start, end):
        self.path, self.text, self.scopes, self.start, self.end = path, text, scopes, start, end

    def literals(self, name):
        body = self.text[self.start:self.end]
        stray = re.sub(NUMBER, " ", body)
        if re.search(r"[A-Za-z_]", stray):
            raise LookupError(f"{self.where()}: {name} is not a table of literals")
        out = []
        for m in NUMBER.finditer(body):
            line = self.text.count("\n", 0, self.start + m.start()) + 1
            out.append(Literal(m.group(1), m.group(2), m.group(3),
                               f"{self.path.relative_to(ROOT)}:{line}", typed=True))
        return out

    def where(self):
        line = self.text.count("\n", 0, self.start) + 1
        return f"{self.path.relative_to(ROOT)}:{line}"


def scopes_at(text):
    """For each '{' that opens a namespace, class or function: its names."""
    heads = re.compile(r"(?:namespace|struct|class)\s+([\w:]+)[^;{]*\{"
                       r"|(\w+)\s*(?:<[^;{}()<>]*>)?\s*\([^;{}]*\)\s*(?:const\s*)?\{")
    return {m.end() - 1: (m.group(1) or m.group(2)).split("::") for m in heads.finditer(text)}


def definitions(wanted):
    """name -> [Definition], in the order of the files and of the text, for
    each wanted unqualified name."""
    found = {name: [] for name in wanted}
    pattern = re.compile(r"\bconstexpr\b[^;{}=]*?\b(" + "|".join(map(re.escape, wanted))
                         + r")\s*(?:\[[^\]]*\]\s*)*=")
    for path in sorted(HEADERS.rglob("*.hpp")):
        text = strip_comments(expand_includes(path.read_text()))
        heads = scopes_at(text)
        stack, depth_at = [], []
        depth = 0
        events = sorted([(m.start(), "def", m) for m in pattern.finditer(text)]
                        + [(i, c, None) for i, c in enumerate(text) if c in "{}"],
                        key=lambda e: e[0])
        skip_until = -1
        for pos, kind, m in events:
            if pos < skip_until:
                continue
            if kind == "{":
                depth += 1
                if pos in heads:
                    stack.append(heads[pos])
                    depth_at.append(depth)
            elif kind == "}":
                if depth_at and depth_at[-1] == depth:
                    stack.pop()
                    depth_at.pop()
                depth -= 1
            else:
                start, level = m.end(), 0
                end = start
                while end < len(text) and not (text[end] == ";" and level == 0):
                    level += {"{": 1, "}": -1}.get(text[end], 0)
                    end += 1
                found[m.group(1)].append(
                    Definition(path, text, [n for s in stack for n in s], start, end))
                skip_until = end
    return found
