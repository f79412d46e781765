# Cross-compiles for 64-bit ARM Linux (the Debian-based distributions of Linux
# phones) with Debian's crossbuild-essential-arm64 and the arm64 -dev packages
# installed through multiarch (scripts/build arm64 installs both).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps the arm64 libraries beside the host's under /usr: search
# /usr, but only the arm64 library folders (CMAKE_LIBRARY_ARCHITECTURE) and
# never the host's programs.
set(CMAKE_FIND_ROOT_PATH /usr/lib/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must read the arm64 .pc files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Test programs and scenario runs go through the emulator; gtest_discover_tests
# and the build's own helper runs use it too.
find_program(CRONEHOUSE_QEMU qemu-aarch64-static qemu-aarch64)
if(CRONEHOUSE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CRONEHOUSE_QEMU})
endif()
