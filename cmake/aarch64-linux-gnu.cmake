# Builds for arm64 phones' CPU on a Debian machine with crossbuild-essential-arm64, the
# project's libraries installed as :arm64 packages and qemu-user-static (scripts/test-arm64.sh
# makes such a machine in a folder). Every test and test listing runs through qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64 packages")

# Libraries, headers and CMake packages for arm64 only; programs (pkg-config, qemu) are the
# build machine's own.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -R: a reserved address space as large as a phone's, so the JIT code of Mesa's software
# renderer stays within reach of its page-relative jumps (without it, quality 4 and 5 crash).
# The variables go through env into qemu's own environment, which the guest inherits and
# where AddressSanitizer reads its options (/proc/self/environ is qemu's): leak checking
# cannot work under qemu. NEONPARK_EMULATED tells a test it runs under emulation, and how to
# start another of our programs (without binfmt, the kernel cannot run one by itself).
set(_qemu qemu-aarch64-static -R 0x8000000000 -L /)
list(JOIN _qemu " " _qemu_line)
set(CMAKE_CROSSCOMPILING_EMULATOR env "NEONPARK_EMULATED=${_qemu_line}" ASAN_OPTIONS=detect_leaks=0 ${_qemu})
