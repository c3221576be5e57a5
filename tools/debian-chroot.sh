# shellcheck shell=bash
# The mounts of a Debian chroot made by debootstrap, and its removal, for the
# scripts that run something on a fresh system (fresh-machine-times.sh,
# debian-package-tests.sh). Sourced, not run; needs root.
#
#   chroot_mount DIR        proc, sys, dev, dev/pts and dev/shm in DIR, and the
#                           host's resolv.conf, so that apt-get reaches the mirror
#   chroot_bind SOURCE DIR  SOURCE (a directory) seen at DIR, a path inside the chroot
#   chroot_remove DIR       ends what still runs inside, unmounts what chroot_mount
#                           and chroot_bind mounted, and removes DIR; leaves it in
#                           place, saying so, and fails when something stays mounted

chroot_mounted=()

chroot_mount() {
  local dir=$1
  mount -t proc proc "$dir/proc"
  chroot_mounted+=("$dir/proc")
  mount -t sysfs sys "$dir/sys"
  chroot_mounted+=("$dir/sys")
  mount --bind /dev "$dir/dev"
  chroot_mounted+=("$dir/dev")
  mount --make-private "$dir/dev"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$dir/dev/pts"
  chroot_mounted+=("$dir/dev/pts")
  mount -t tmpfs shm "$dir/dev/shm"
  chroot_mounted+=("$dir/dev/shm")
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
}

chroot_bind() {
  mkdir -p "$2"
  mount --bind "$1" "$2"
  chroot_mounted+=("$2")
}

chroot_remove() {
  local dir=$1 p r i
  # Nothing may still run inside before the mounts go.
  for p in /proc/[0-9]*; do
    r=$(readlink "$p/root" 2>/dev/null || true)
    case "$r" in "$dir" | "$dir"/*) kill "${p#/proc/}" 2>/dev/null || true ;; esac
  done
  for ((i = ${#chroot_mounted[@]} - 1; i >= 0; i--)); do
    umount "${chroot_mounted[$i]}" || umount -l "${chroot_mounted[$i]}"
  done
  chroot_mounted=()
  if grep -q " $dir/" /proc/self/mountinfo; then
    echo "$(basename "$0" .sh): something is still mounted under $dir; it is left in place" >&2
    return 1
  else
    rm -rf --one-file-system "$dir"
  fi
}
