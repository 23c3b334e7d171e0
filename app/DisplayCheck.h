#pragma once

// Whether the platform plugin Qt is going to load would find a display. Qt aborts the process
// when it finds none, so the program asks first. Plugins that need no display (offscreen,
// minimal, …) count as found.
bool PlatformHasADisplay();
