#pragma once

#include <functional>
#include <optional>
#include <string>

// Mesa's software renderer, llvmpipe, generates machine code for the shader variants the first
// frame draws; with its shader cache empty (the first start after installing, or after the cache
// was cleared) LLVM's optimisation passes take most of the first frame's time. Without them
// (GALLIVM_PERF=nopt) the first frame comes sooner, and the frames after it are no slower: the
// scene's shaders are short. Set only where the user has not set GALLIVM_PERF and where the driver
// will be llvmpipe: the software renderer asked for (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER), or an
// X server that offers no direct rendering, where Mesa falls back to it. Other drivers keep their
// own code generation. Once the application object has its platform, before the GL driver is
// loaded (the first GL context loads it).
void GenerateShadersQuicklyInSoftware();

// The decision, from the environment (a variable's value, or none where it is not set) and
// whether the display offers direct rendering (unknown on platforms other than X11).
bool WillRenderInSoftware(const std::function<std::optional<std::string>(const char*)>& variable,
                          std::optional<bool> directRendering);
