#pragma once

// The program run as a process of its own, and its window found from outside.

#include "XDisplay.h"

#include <QProcess>
#include <QStringList>

#include <optional>

namespace program {

// Starts the built program; with a launcher, through it (e.g. {"taskset", "-c", "0-1"}).
void Start(QProcess& process, QStringList launcher = {});

// Its top-level window once it is shown, or nothing if none appears or the process ends first.
std::optional<xcb_window_t> ShownWindow(xdisplay::TDisplay& display, const QProcess& process);

} // namespace program
