#pragma once

#include <QSize>

class QScreen;
class QRegion;
class QString;
class QWidget;

// Where the frames are drawn and how a finished one reaches the screen. Each kind is a widget of
// the form's, which Qt owns and takes down with it; the form does not care which kind it has.
class TSceneSurface {
public:
    // Makes the scene's context current for a frame. False while the surface cannot take a frame
    // yet. Where no context can be had at all, true with none current: the frame's GL calls then
    // go nowhere and the readouts still run.
    virtual bool BeginFrame() = 0;
    // The drawing area in device pixels.
    virtual QSize PixelSize() const = 0;
    // Shows the finished frame. The program issues no flush and no swap of its own.
    virtual void Present() = 0;
    // The widget that fills the form's client area.
    virtual QWidget* Widget() = 0;
    // Whether the scene is a native window that the window system stacks with the form's other
    // windows, rather than drawn into the form's own buffer.
    virtual bool IsNativeWindow() const = 0;
    // The part of the form that a scene in a native window covers (in the form's coordinates,
    // which are the scene's): elsewhere the form's own buffer shows. Set again after a move to a
    // screen of another scale: the window system keeps it in device pixels.
    virtual void Cover(const QRegion& covered) = 0;

protected:
    ~TSceneSurface() = default; // owned by its widget's parent
};

// Runs with each new context current, before the first frame drawn with it: display lists live in
// a context.
using TContextStart = void (*)();

enum class TSceneKind { Native, Composed, Plain };

// The kind of scene a platform plugin can show.
TSceneKind SceneKindOf(const QString& platformName);

// Qt paints widgets into images of the screen's own pixel format, which it has for depths of 15
// bits and more: on a shallower screen (256 colours) every paint fails, with warnings. (Where
// there is no screen at all, Qt fails to make the window.)
bool TooShallowToPaint(const QScreen* screen);

// A scene of the kind the running platform can show, as a child of parent: a plain one where the
// platform makes no GL context at all (QT_XCB_GL_INTEGRATION=none), whose GL window would
// never be drawn and show whatever was on the screen before.
TSceneSurface* CreateSceneSurface(QWidget* parent, TContextStart startContext);
