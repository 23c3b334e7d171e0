# Cross-building for 64-bit Arm on Debian: the cross compiler (g++-aarch64-linux-gnu) with the
# arm64 libraries installed beside the native ones (dpkg --add-architecture arm64). Qt's build
# tools (moc, rcc, uic) are the native ones; the results run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
set(QT_HOST_PATH /usr)
# pkg-config (through which Qt finds xkbcommon) reads the arm64 libraries' files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
