#!/usr/bin/env bash
# Builds the Debian binary packages a packager would make from the install
# tree, and runs lintian on them; fails on any error or warning.
#
# The build is Debian's: build type None with dpkg-buildflags' flags, prefix
# /usr, the multiarch library directory.  Each install component becomes a
# package, laid out as debhelper lays it out:
#   runtime      -> libvexal-math-c99f1      (the shared library)
#   development  -> libvexal-math-c99f-dev   (header, link name, CMake and
#                                             pkg-config files, section 3)
#   vexal-eval   -> vexal-eval               (the tool and its page)
# Binaries stripped, manual pages compressed, the licence as a
# machine-readable copyright file, a changelog, the dependencies from
# dpkg-shlibdeps, and for the library its symbols, shlibs and ldconfig
# trigger.  Writes build/package/*.deb and build/package/lintian.txt.
# VEXAL_PACKAGER ("Name <address>") sets the Maintainer field.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
work=$source_dir/build/package
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
for tool in lintian dpkg-shlibdeps dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "package-check: $tool is missing (scripts/setup.sh package)"; exit 1; }
done

version=$(sed -n 's/^project(vexal_math_c99f VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
soversion=${version%%.*}
debian_version=$version-1
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
maintainer=${VEXAL_PACKAGER:-"libvexal_math_c99f packager <packager@example.org>"}
lib_package=libvexal-math-c99f$soversion
dev_package=libvexal-math-c99f-dev
eval_package=vexal-eval
libdir=usr/lib/$multiarch

rm -rf "$work" && mkdir -p "$work"
build=$work/build

# --- Debian's build: its flags (all the hardening, as a new package sets
# it; CPPFLAGS joined to the compilers', as debhelper does), build type
# None, only what the packages hold.
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
eval "$(dpkg-buildflags --export=sh)"
CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" \
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" -DVEXAL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vexal_math_c99f vexal-eval >/dev/null

stage() { echo "$work/stage/$1"; }
for pair in runtime:$lib_package development:$dev_package vexal-eval:$eval_package; do
  DESTDIR=$(stage "${pair#*:}") cmake --install "$build" --component "${pair%%:*}" >/dev/null
done

# Debian's build type ships the same library: the exports (with the vector
# forms of the processor this runs on, where it has them), no assertion.
arch_exports=tests/exports-$(uname -m).txt
[ -e "$arch_exports" ] || arch_exports=
tests/check_exports.sh "$(stage "$lib_package")/$libdir/libvexal_math_c99f.so.$soversion" \
  "tests/exports.txt${arch_exports:+,$arch_exports}"

# --- what debhelper would do to each tree
# The licence text lives in the copyright file.
rm -r "$(stage "$lib_package")/usr/share/doc/vexal_math_c99f"
copyright_file() {
  cat <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: libvexal_math_c99f

Files: *
Copyright: $(sed -n 's/^Copyright (c) //p' LICENSE)
License: Expat
EOF
  sed -n '/^Permission/,$p' LICENSE | sed 's/^$/./; s/^/ /'
}
# A first upload closes its ITP bug (VEXAL_ITP_BUG); without one, lintian's
# initial-upload-closes-no-bugs is about this stand-in changelog, not the
# package, and is left out.
closes="" suppressed=()
if [ -n "${VEXAL_ITP_BUG:-}" ]; then
  closes=" (Closes: #$VEXAL_ITP_BUG)"
else
  suppressed=(--suppress-tags initial-upload-closes-no-bugs)
fi
changelog_file() {
  cat <<EOF
vexal-math-c99f ($debian_version) unstable; urgency=medium

  * Initial release.${closes}
  * Built from the install tree by scripts/package-check.sh.

 -- $maintainer  $(date -R -d @"${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}")
EOF
}
for package in "$lib_package" "$dev_package" "$eval_package"; do
  root=$(stage "$package")
  doc=$root/usr/share/doc/$package
  mkdir -p "$doc" "$root/DEBIAN"
  copyright_file >"$doc/copyright"
  changelog_file | gzip -9n >"$doc/changelog.Debian.gz"
  # Manual pages compressed; links then name the compressed page.
  if [ -d "$root/usr/share/man" ]; then
    find "$root/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
    find "$root/usr/share/man" -type l -name '*.[0-9]' | while read -r link; do
      ln -s "$(readlink "$link").gz" "$link.gz" && rm "$link"
    done
  fi
  # Stripped as dh_strip strips (the debug symbols would go to a -dbgsym).
  find "$root" -type f \( -name '*.so.*' -o -perm -u+x \) ! -name '*.sh' | while read -r f; do
    if [ "$(head -c 4 "$f" | tail -c 3)" = ELF ]; then
      case "$f" in
      *.so.*) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$f" ;;
      *) strip --remove-section=.comment --remove-section=.note "$f" ;;
      esac
    fi
  done
  find "$root" -type d -exec chmod 0755 {} +
  find "$root" -type f ! -path '*/DEBIAN/*' ! -perm -u+x -exec chmod 0644 {} +
done

# The library's symbols (each since this version), shlibs and ldconfig
# trigger, for the packages that link it.
lib_root=$(stage "$lib_package")
soname=libvexal_math_c99f.so.$soversion
{
  echo "$soname $lib_package #MINVER#"
  echo "* Build-Depends-Package: $dev_package"
  nm -D --defined-only "$lib_root/$libdir/$soname" | awk -v v="$version" '{print " " $3 "@Base " v}' | sort
} >"$lib_root/DEBIAN/symbols"
echo "libvexal_math_c99f $soversion $lib_package (>= $version)" >"$lib_root/DEBIAN/shlibs"
echo "activate-noawait ldconfig" >"$lib_root/DEBIAN/triggers"

# Dependencies of the ELF files, from dpkg-shlibdeps, run where it expects a
# debian/control.
shlibs_depends() {  # shlibs_depends FILE...
  local dir; dir=$(mktemp -d)
  mkdir "$dir/debian" && printf 'Source: vexal-math-c99f\n\nPackage: x\nArchitecture: any\n' >"$dir/debian/control"
  (cd "$dir" && dpkg-shlibdeps -O -S"$lib_root" "$@" 2>/dev/null) | sed -n 's/^shlibs:Depends=//p'
  rm -rf "$dir"
}

control() {  # control PACKAGE SECTION DEPENDS SUMMARY DESCRIPTION [EXTRA FIELDS]
  local root; root=$(stage "$1")
  {
    echo "Package: $1"
    echo "Source: vexal-math-c99f"
    echo "Version: $debian_version"
    echo "Architecture: $arch"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)"
    echo "Depends: $3"
    [ -z "${6:-}" ] || echo "$6"
    echo "Section: $2"
    echo "Priority: optional"
    echo "Description: $4"
    fold -s -w 72 <<<"$5" | sed 's/ *$//; s/^$/./; s/^/ /'
  } >"$root/DEBIAN/control"
  (cd "$root" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | sort -z | xargs -0 md5sum) \
    >"$root/DEBIAN/md5sums"
}
about="The float forms of twenty C99 functions (vexal_erff, vexal_tgammaf and more) \
with errno reporting, correctly rounded on all but a handful of inputs, and six \
float classification functions with C++ linkage. Every call gives the same bits \
and errno on every platform; the library keeps no state and allocates nothing."
control "$lib_package" libs "$(shlibs_depends "$lib_root/$libdir/$soname")" \
  "single-precision C99 mathematical functions" "$about" "Multi-Arch: same"
control "$dev_package" libdevel "$lib_package (= $debian_version)" \
  "single-precision C99 mathematical functions - development files" \
  "$about

This package holds the header, the CMake and pkg-config files and the \
manual pages of the functions." "Multi-Arch: same"
control "$eval_package" math "$(shlibs_depends "$(stage "$eval_package")/usr/bin/vexal-eval")" \
  "evaluate single-precision C99 functions from the command line" \
  "vexal-eval prints the result, its bits and errno of one call of a \
libvexal_math_c99f function, or sets it beside the system C library and the \
correctly rounded value."

debs=()
for package in "$lib_package" "$dev_package" "$eval_package"; do
  deb=$work/${package}_${debian_version}_$arch.deb
  dpkg-deb --root-owner-group -Zxz --build "$(stage "$package")" "$deb" >/dev/null
  debs+=("$deb")
done

# Errors and warnings fail; informational tags are shown.
status=0
lintian --display-info --pedantic --tag-display-limit 0 "${suppressed[@]}" "${debs[@]}" >"$work/lintian.txt" 2>&1 || status=$?
cat "$work/lintian.txt"
if grep -q -E '^[EW]: ' "$work/lintian.txt" || [ "$status" -ne 0 ]; then
  echo "package-check: lintian reports errors or warnings"; exit 1
fi
echo "package-check: $(ls "$work"/*.deb | wc -l) packages, lintian: no error, no warning" \
     "($(grep -c -E '^[IP]: ' "$work/lintian.txt" || true) informational or pedantic tags)"
