#pragma once

#include <QOpenGLWidget>

#include <functional>

// The drawing surface. The frames are not drawn in paintGL: the form draws each one just before
// the window repaints (see TForm1::event), so that the readouts painted in the same pass show the
// same frame. The framebuffer therefore has to keep what was drawn into it until it is composed.
class TSceneWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TSceneWidget(QWidget* parent);

    // Called once, with the context current, when the context first exists.
    std::function<void()> OnContextCreated;

protected:
    void initializeGL() override;
    void paintGL() override {}
};
