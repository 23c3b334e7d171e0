#pragma once

class QCoreApplication;

// What the process sets up before anything else, in this order: every floating-point exception
// masked, Mesa's software renderer told to rasterize in the drawing thread, GL widgets' contexts
// kept across top-levels. Call it first, before the application object exists and before the GL
// driver is loaded.
void PrepareProcess();

// Keeps the application object, and with it the GL contexts Qt shares between windows, until
// the process ends: Mesa's driver crashes when the last context of a share group goes after a
// context that drew with the default texture, as the labels do every frame.
void KeepUntilExit(QCoreApplication* application);
